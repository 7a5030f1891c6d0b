// In-game buttons, hot keys and the YES/NO questions.
#pragma once

// Once per play frame after the board: draws the overlay texts, tests the
// pointer buttons of the device type and reads the hot keys; a restart or
// quit request only opens its question.
void game_overlay();
// One frame of the YES/NO question: kind 1 "Restart level", 2 "Save & Quit".
// YES restarts the level or saves the settings and returns to the menu; NO
// resumes play unchanged.
void ask_confirm(int kind);
