// A music module as the game loads it at start-up and at level starts
// (tune::load), into the mixer opened as the game's start-up opens it, then started
// and stopped as change_music does.
#include "audio/audio.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::open_dummy_audio();
  fuzz::put_file("ts_gra.mod", data, size);
  static tune module;  // kept for the whole run
  module.load(fuzz::scratch_dir().c_str(), "ts_gra.mod");
  module.play();
  module.halt();
  return 0;
}
