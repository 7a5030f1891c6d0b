// The game's sound effects, one line each: its name in code, its WAV file in
// the media folder (content/assets.txt names it) and the mixer channel it
// plays on. Included only by audio.h, which turns the list into an enum and a
// table.
EFFECT(click, asset::click_sound, 1)              // every menu step, choice and button
EFFECT(step, asset::step_sound, 1)                // the marker arrives on a cell
EFFECT(level_intro, asset::level_intro_sound, 2)  // a level's opening picture comes in
EFFECT(backdrop, asset::backdrop_sound, 2)        // the backdrop comes in under the board
EFFECT(lost, asset::lost_sound, 2)                // no step is left: the level is lost
EFFECT(game_end, asset::game_end_sound, 2)        // the last level is done
