// The scenes of pages shown one after another (how to play, the credits, the
// lost level, the end of the game): each is a table of pages, driven by one
// step machine. A page is built as the target of its transition, comes in,
// is shown until it gives way, and the next page follows; after the last the
// scene asks for the next scene.
#pragma once
#include "core/scene.h"
#include "core/scene_state.h"
#include "gfx/fade.h"

// How a page that has come in gives way.
enum class page_hold {
  none,    // at once: the next page is built in the next frame
  player,  // when the book's `turned` says so
};

struct page {
  void (*draw)();            // the page over the screen as it is
  fade_settings (*fade)();   // its transition in
  page_hold hold;
  void (*under)();           // drawn before its transition's pictures are kept; may be null
  bool fresh_input;          // the input is reset before the page is built
};

struct page_book {
  const page* pages;
  int count;
  // True when the page being shown gives way this frame; may count frames
  // in the state.
  bool (*turned)(page_state&);
  bool redrawn;            // a shown page is drawn again every frame
  void (*shown_under)();   // drawn under a page drawn again; may be null
  bool fades_skippable;    // with the fades off, pages are shown without their transitions
  bool close_after_transition;  // the scene is left one frame after the last page, its transition done
  scene_id after;          // the scene asked for after the last page
};

// Entry of a book whose entry transition (started by the caller) runs
// first: the state starts over before its first page.
void open_after_transition(page_state& state);
// Entry of a book that starts with its first page: builds it and starts its
// transition now.
void open_at_first_page(page_state& state, const page_book& book);
// One frame of the book's scene: acts on the step, then draws from the state.
// With `transitions_off` (the player's setting) a book whose fades may be
// skipped shows its pages at once.
void page_frame(page_state& state, const page_book& book, bool transitions_off);
