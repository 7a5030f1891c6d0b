// The music player: one tracker module at a time, mixed into the mixer's
// output in place of the mixer's own music. This is the only piece that knows
// the module library; a platform without it swaps this pair of files.
#pragma once
#include <cstddef>
#include <string>

struct module;  // a loaded module, ready to play

// Decodes a module from memory for the open mixer's rate; the bytes may be
// freed afterwards. Returns null and sets `error` when the bytes are not a
// module the player can play, or when the mixer is not open.
module* load_module(const unsigned char* data, size_t size, std::string& error);
// Frees a module (null is fine), stopping it first if it plays.
void free_module(module* m);
// Plays the module from its start, looping forever, in place of what plays.
// Does nothing for null or when the mixer is not open.
void play_module(module* m);
// Stops the music; nothing is heard until the next play_module.
void halt_module();
// True while a module plays (also at volume 0).
bool module_playing();
// Music volume in mixer units 0..128, held to that range; heard at once.
void set_module_volume(int volume);
int module_volume();
