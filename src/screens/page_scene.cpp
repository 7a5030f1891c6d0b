// The page step machine (see page_scene.h).
#include "screens/page_scene.h"

#include "core/pacing.h"
#include "core/state.h"
#include "platform/input.h"

namespace {

void give_way(page_state& s, const page_book& book) {
  if (s.at.page + 1 < book.count) {
    s.at = {s.at.page + 1, page_step::build};
  } else if (book.close_after_transition) {
    s.at.step = page_step::closing;
  } else {
    request_scene(book.after);
  }
}

void act(page_state& s, const page_book& book) {
  s.shows = page_state::view::nothing;
  const page& p = book.pages[s.at.page];
  switch (s.at.step) {
    case page_step::entry_transition:
      if (transition.finished) s.at = {0, page_step::build};
      break;
    case page_step::build:
      if (p.fresh_input) input.reset(half_second_frames());
      s.shows = page_state::view::target;
      s.shown_page = s.at.page;
      s.at.step = page_step::coming_in;
      break;
    case page_step::coming_in:
      if (!transition.finished) break;
      if (p.hold == page_hold::none) {
        give_way(s, book);
      } else {
        s.at.step = page_step::shown;
        s.frames_shown = 0;
      }
      break;
    case page_step::shown:
      if (book.redrawn) {
        s.shows = page_state::view::page;
        s.shown_page = s.at.page;
      }
      if (book.turned(s)) give_way(s, book);
      break;
    case page_step::closing:
      if (transition.finished) request_scene(book.after);
      break;
  }
}

void bring_in(const page& p) {
  if (p.under) p.under();
  prepare_pictures(p.draw);
  start_fade(p.fade());
}

void draw(const page_state& s, const page_book& book) {
  const page& p = book.pages[s.shown_page];
  switch (s.shows) {
    case page_state::view::nothing:
      break;
    case page_state::view::target:
      bring_in(p);
      break;
    case page_state::view::page:
      if (book.shown_under) book.shown_under();
      p.draw();
      break;
  }
}

}  // namespace

void open_after_transition(page_state& state) { state = page_state{}; }

void open_at_first_page(page_state& state, const page_book& book) {
  state = page_state{};
  state.at = {0, page_step::coming_in};
  bring_in(book.pages[0]);
}

void page_frame(page_state& s, const page_book& book, bool transitions_off) {
  if (book.fades_skippable && transitions_off) {
    if (s.at.step == page_step::entry_transition) s.at = {0, page_step::shown};
    if (s.at.step == page_step::build) s.at.step = page_step::shown;
  }
  act(s, book);
  draw(s, book);
}
