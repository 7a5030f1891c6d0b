// The scenes other than gameplay: their entries and frames, and the drawing
// of their pages. Each scene's state is its member of the game value (steps
// in core/scene_state.h). A frame first acts (reads the input, changes the
// state, asks for a scene change, which is entered between frames), then
// draws from the state alone; the frame wrapper of the scene table paints the
// transition step before and flips after (program/scenes.h).
#pragma once
#include "core/game_state.h"

// Entries: each shows its first step and starts its transition; the scene
// runs from the next frame. The scene table (program/scenes.h) calls them
// as it makes a scene current.
void enter_title(game_state& game);
void enter_howtoplay(game_state& game);
void enter_options(game_state& game);
void enter_credits(game_state& game);
void enter_lost(game_state& game);
void enter_game_end(game_state& game);

// One frame each, between the wrapper's transition step and flip.
void title_frame(game_state& game);
void howtoplay_frame(game_state& game);
void options_frame(game_state& game);
void credits_frame(game_state& game);
void lost_frame(game_state& game);
void game_end_frame(game_state& game);

// Drawing the scenes' pages, also used to build the targets of transitions;
// they read no input.
void draw_main_menu(const title_state& title);
void page1();
void page2();
void page3();
void draw_options(const options_state& options);
void credits_page();
