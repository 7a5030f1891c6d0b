// The page's picture decoder: stb_image (as emscripten ships it) with only
// the formats the game's pictures come in, JPEG and BMP, and no file access
// (web/sdl_web.js hands it bytes). Fewer formats make a smaller module to
// download before the first frame; the decoding of these two is the same.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>
