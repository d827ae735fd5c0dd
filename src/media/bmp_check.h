// bmp_check.h -- checks a BMP file's header before SDL's reader is let near it
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Largest picture side, and largest 24-bit picture, the game agrees to load.
constexpr int MAX_IMAGE_SIDE = 16384;                       // pixels
constexpr std::size_t MAX_IMAGE_BYTES = 64u * 1024 * 1024;  // bytes of RGB rows

// Returns an empty string when the first bytes of a BMP file (and the file's
// total size) describe a picture that SDL may safely read, else the reason it
// must not be: not a BMP, sides outside 1..16384, more than 64 MiB of pixels,
// a palette larger than its depth allows, or a file too short for its rows.
std::string check_bmp_header(const std::uint8_t* header, std::size_t header_size, std::uint64_t file_size);

// Bytes of the file's header that check_bmp_header looks at.
constexpr std::size_t BMP_HEADER_BYTES = 54;
