// bmp_check.h -- checks a BMP file's header before SDL's reader is let near it
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Largest picture, and largest picture in memory, the game agrees to load. The
// original SDL 1.2 makes no picture 16,384 or more pixels wide.
constexpr int MAX_IMAGE_WIDTH = 16383;                      // pixels
constexpr int MAX_IMAGE_HEIGHT = 16384;                     // pixels
constexpr std::size_t MAX_IMAGE_BYTES = 64u * 1024 * 1024;  // bytes of rows, as read and as 24-bit RGB
// Longest row, padding included, of the picture SDL reads the file into: its
// surfaces keep the row length in 16 bits, so a longer row would wrap round.
constexpr std::size_t MAX_ROW_BYTES = 65535;

// Bytes of the file's header that check_bmp_header looks at.
constexpr std::size_t BMP_HEADER_BYTES = 54;

// Returns an empty string when the first bytes of a BMP file (and the file's
// total size) describe a picture that SDL may safely read, else the reason it
// must not be: not a BMP, an unknown header, a width outside 1..16383 or a
// height outside 1..16384, more than 64 MiB of rows, a depth or compression
// SDL cannot read, a palette larger than its depth allows, or pixel rows that
// start inside the header or run past the end of the file.
std::string check_bmp_header(const std::uint8_t* header, std::size_t header_size, std::uint64_t file_size);
