// Which scene the main loop runs, and scene changes: a scene asks for the
// next one during its frame; the main loop enters it after the frame.
#pragma once

enum class scene_id {
  none,       // nothing runs: the loop only polls and paces
  title,      // the opening sequence and the main menu
  howtoplay,  // the three help pages
  options,    // volumes and the display setting
  credits,    // the credit lines
  play,       // a level: its opening, play and the two in-game questions
  lost,       // the picture of a lost level, until a key restarts it
  game_end,   // the pictures after the last level
};

// The scene the main loop calls each frame.
extern scene_id current_scene;

// Asks for `next` to be entered after this frame; a later request in the
// same frame replaces an earlier one. Entering the scene being shown starts
// it again from its beginning.
void request_scene(scene_id next);
// The request of this frame, or scene_id::none.
scene_id requested_scene();
// Forgets the request; the main loop calls it as it enters the scene.
void clear_scene_request();
