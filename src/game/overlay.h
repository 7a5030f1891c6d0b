// In-game buttons, hot keys and the YES/NO questions.
#pragma once

void game_overlay();
void ask_confirm(int kind);  // 1 restart, 2 save & quit
