// Little- and big-endian fields read byte by byte from file data: no
// unaligned or signed char reads.
#pragma once
#include <cstdint>

inline uint32_t le16(const unsigned char* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8; }
inline uint32_t le32(const unsigned char* p) { return le16(p) | le16(p + 2) << 16; }
inline uint32_t be16(const unsigned char* p) { return (uint32_t)p[0] << 8 | (uint32_t)p[1]; }
