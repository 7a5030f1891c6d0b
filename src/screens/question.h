// The YES/NO question of the main menu and of the game: lines centred across
// the screen, then "YES" / "NO" on one row. Left and right move the highlight
// (the scene's position: 0 YES, 1 NO, wrapping); any select key, or a click
// on an answer, chooses it.
#pragma once

enum class answer { none, yes, no };

// The input of one frame of the question with its answers at y `answers_y`
// (pixels at scale 1): moves or chooses in `pos` (+ menu_chosen once chosen)
// and returns the answer chosen in this frame, if any; `lit` gets the answer
// the frame shows highlighted (0, 1, or -1 for none). Every step and choice
// clicks.
answer read_answer(int& pos, int& lit, int answers_y);
// Draws the `count` lines from y `lines_y` down, 22 pixels apart, and the
// answers at y `answers_y` (pixels at scale 1), answer `lit` highlighted.
void draw_question(const char* const* lines, int count, int lines_y, int answers_y, int lit);
