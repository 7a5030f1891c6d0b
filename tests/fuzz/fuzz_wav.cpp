// A sound effect as the game loads it at start-up (sound::load, with its
// header check), into the mixer opened as the game's start-up opens it.
#include "audio/audio.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::open_dummy_audio();
  fuzz::put_file("ts_1.wav", data, size);
  static sound effect;  // kept for the whole run
  effect.load(fuzz::scratch_dir().c_str(), "ts_1.wav");
  return 0;
}
