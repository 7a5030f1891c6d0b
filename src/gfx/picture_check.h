// Checks that keep damaged pictures away from the display conversion: the
// size a BMP or JPEG header claims, before decoding, and the decoded surface,
// before its first use.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <string>

// Pixels on a side of the largest picture the game accepts; the largest
// layout, 320 x 240 at scale 8, needs 2560 x 1920.
constexpr int picture_max_side = 4096;

// Returns an empty string when the encoded picture may be decoded, else the
// reason: no bytes, a BMP or JPEG header claiming a side larger than
// picture_max_side (decoding it would cost seconds and gigabytes), or a BMP
// bit count other than 1, 4, 8, 16, 24 or 32. Headers it cannot read are
// left to the decoder.
std::string check_encoded_picture(const unsigned char* data, size_t size);
// Returns an empty string when the decoded surface can be converted and drawn,
// else the reason: a depth other than 1, 8, 15, 16, 24 or 32 bits per pixel
// or bytes per pixel that do not match it, no palette (or a pixel outside it)
// at 8 bits or fewer, a side below 1 or above picture_max_side, rows shorter
// than the picture, or no pixels.
std::string check_decoded_picture(const SDL_Surface* s);
