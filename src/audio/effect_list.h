// The game's sound effects, one line each: its name in code, its WAV file in
// the media folder (synthesised from the section of content/audio/effects.txt
// with the file's name) and the mixer channel it plays on. Included only by
// audio.h, which turns the list into an enum and a table.
EFFECT(click, "ts_1.wav", 1)        // every menu step, choice and button
EFFECT(step, "ts_2.wav", 1)         // the marker arrives on a cell
EFFECT(level_intro, "level.wav", 2) // a level's opening picture comes in
EFFECT(backdrop, "level_n.wav", 2)  // the backdrop comes in under the board
EFFECT(lost, "maybe.wav", 2)        // no step is left: the level is lost
EFFECT(game_end, "ts_end.wav", 2)   // the last level is done
