// Header checks of the effect and music files before the mixer sees them:
// SDL_mixer 1.2 overruns its buffers on WAV headers with absurd rates or no
// channels, and picks its music decoder from the bytes, not the name, so a
// damaged module can reach a WAV reader that loops or frees twice.
#pragma once
#include <cstddef>
#include <string>

// Bytes of an effect or a module read at most; the game's files are far smaller.
constexpr size_t effect_max_bytes = 16 << 20;
constexpr size_t module_max_bytes = 8 << 20;

// Returns an empty string when `data` is a RIFF WAVE file the mixer can take:
// a "fmt " chunk of PCM with 1 or 2 channels, 8 or 16 bits and 4000 to
// 192000 samples per second, followed by a "data" chunk that holds at least
// one sample and lies inside the file; else the reason.
std::string check_wav(const unsigned char* data, size_t size);
// Returns an empty string when `data` is a ProTracker module: a known
// signature at byte 1080 ("M.K.", "M!K!", "4CHN", "FLT4", "6CHN", "8CHN",
// "FLT8"), a song length of 1 to 128, order entries below 128, and every
// pattern the order list reaches inside the file; else the reason.
std::string check_module(const unsigned char* data, size_t size);
