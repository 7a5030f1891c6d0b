// config.tll as the game reads it at start-up: whatever the file holds, the
// reader leaves a scale of 1 to 8 and a mode of 1 to 8192 pixels a side.
#include <cstdlib>

#include "core/state.h"
#include "fuzz_files.h"
#include "save/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::put_file("config.tll", data, size);
  data_dir = fuzz::scratch_dir();
  const device_config d = read_config();
  if (d.scale < 1 || d.scale > 8 || d.width < 1 || d.width > 8192 || d.height < 1 ||
      d.height > 8192)
    std::abort();
  return 0;
}
