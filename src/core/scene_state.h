// What each scene other than gameplay keeps from frame to frame: its step,
// its own counters, and what the frame it has just acted on shows, from
// which the scene then draws. Members of the game value (core/game_state.h).
#pragma once

// Added to a menu position when its highlighted entry is chosen.
constexpr int menu_chosen = 10;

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

// What a frame of the title scene draws.
enum class title_shows {
  nothing,          // the transition's step alone
  title_target,     // the title picture, built as the target of its transition
  menu_target,      // the menu, built as a target
  menu,             // the title picture and the menu
  question_target,  // the question, built as a target
  question,         // the title picture and the question
};

struct title_state {
  title_step step = title_step::white_out;
  int menu_pos = 0;  // highlighted entry (the question's: 0 YES, 1 NO); + menu_chosen once chosen
  // Of the frame acted on:
  title_shows shows = title_shows::nothing;
  int lit = -1;               // the entry or answer drawn highlighted; -1 none
  bool target_wanted = true;  // false when the frame's choice left the step being built
};

// The options screen.
enum class options_step {
  menu_out,  // the menu gives way to the bare title picture
  build,     // the screen is drawn as the target of its transition
  coming_in,
  shown,     // live until "Exit"
};

// What a frame of the options screen draws.
enum class options_shows {
  nothing,  // the transition's step alone
  target,   // the screen, built as the target of its transition
  screen,   // the title picture and the screen
};

struct options_state {
  options_step step = options_step::menu_out;
  int row = 1;               // highlighted row, 1 (music) to 4 (Exit)
  bool exit_chosen = false;  // "Exit": the display change and the store follow the input
  // Of the frame acted on:
  options_shows shows = options_shows::nothing;
  bool target_wanted = true;  // false when the frame left the screen being built
  // How much of the screen the frame shows: all of it; only the display
  // setting's value (left by a key, before the rest was reached); or, when
  // the display is made again on leaving, the bare title picture alone.
  enum class part { all, display_value, bare_title } drawn = part::all;
  bool display_on = false;     // the display row's value as shown: YES
  int volumes_shown[2] = {};   // music and effects levels as shown
};

// A scene of pages shown one after another (screens/page_scene.h).
enum class page_step {
  entry_transition,  // the scene's entry transition runs; then the first page is built
  build,             // the page is drawn as the target of its transition
  coming_in,
  shown,             // until the page gives way
  closing,           // after the last page, until the transition has finished
};

// Where a page scene is: a page and its step.
struct page_at {
  int page;
  page_step step;
  bool operator==(const page_at& o) const { return page == o.page && step == o.step; }
};

struct page_state {
  page_at at{0, page_step::entry_transition};
  int frames_shown = 0;  // frames the current page has been shown
  // Of the frame acted on:
  enum class view { nothing, target, page } shows = view::nothing;
  int shown_page = 0;  // the page the frame draws
};
