// The scenes other than gameplay: their steps, entries and frames. A scene's
// frame paints the transition step, acts on its step and flips; a scene
// change is only asked for (core/scene.h) and entered between frames.
#pragma once
#include "core/game_state.h"

// The opening sequence and the main menu.
enum class title_step {
  white_out,       // the picture on screen turns white
  title_in,        // the title picture comes in from white
  menu_build,      // the menu is drawn as the target of its transition
  menu_in,         // the menu comes in
  menu,            // the live menu
  question_build,  // "New game" over a saved game: the question is drawn as a target
  question,        // the live question "Your saved game will be lost."
};
extern title_step title_at;

// The three help pages.
enum class howtoplay_step {
  menu_out,     // the menu gives way to the bare title picture
  page1_build,  // page 1 is drawn as the target of its transition
  page1_in,
  page1,        // shown until the player reacts
  page2_build,
  page2_in,
  page2,
  page3_build,
  page3_in,
  page3,
};
extern howtoplay_step howtoplay_at;

// The options screen.
enum class options_step {
  menu_out,  // the menu gives way to the bare title picture
  build,     // the screen is drawn as the target of its transition
  coming_in,
  shown,     // live until "Exit"
};
extern options_step options_at;

// The credits.
enum class credits_step {
  menu_out,  // the menu gives way to the bare title picture
  build,     // the lines are drawn as the target of their transition
  coming_in,
  shown,     // until the player reacts
};
extern credits_step credits_at;

// The picture of a lost level.
enum class lost_step {
  coming_in,
  shown,  // until the player reacts: the level starts again
};
extern lost_step lost_at;

// The pictures after the last level.
enum class end_step {
  picture_in,        // the end picture comes in over the finished board
  border_build,      // the border at both edges is added
  border_in,
  well_done_build,   // "Well done!" over the picture and borders
  well_done_in,
  well_done_wait,    // until the player reacts or 91 frames have passed
  thanks_build,      // "Thank you for playing"
  thanks_in,
  thanks_wait,       // the same wait, after a fresh input reset
  leaving,           // back to the menu
};
extern end_step end_at;

// Entries: each shows its first step and starts its transition; the scene
// runs from the next frame. The scene table (program/scenes.h) calls them
// as it makes a scene current.
void enter_title(game_state& game);
void enter_howtoplay(game_state& game);
void enter_options(game_state& game);
void enter_credits(game_state& game);
void enter_lost(game_state& game);
void enter_game_end(game_state& game);

// One frame each.
void title_frame(game_state& game);
void howtoplay_frame(game_state& game);
void options_frame(game_state& game);
void credits_frame(game_state& game);
void lost_frame(game_state& game);
void game_end_frame(game_state& game);

// Drawing the scenes' pages, also used to build the targets of transitions.
void main_menu(game_state& game);
void page1();
void page2();
void page3();
void options_menu();
void credits_page();
