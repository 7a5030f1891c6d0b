// The YES/NO question of the main menu and of the game: lines centred across
// the screen, then "YES" / "NO" on one row. Left and right move the highlight
// (menu_pos 0 YES, 1 NO, wrapping); any select key, or a click on an answer,
// chooses it.
#pragma once

enum class answer { none, yes, no };

// One frame of the question over whatever is on the screen: reads the keys,
// draws the `count` lines from y `lines_y` down, 22 pixels apart, and the
// answers at y `answers_y` (pixels at scale 1), and returns the answer chosen
// in this frame, if any. Every step and choice clicks.
answer ask_yes_no(const char* const* lines, int count, int lines_y, int answers_y);
