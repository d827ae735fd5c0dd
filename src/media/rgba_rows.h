// rgba_rows.h -- 32-bit top-down pictures turned into the game's bottom-up RGB rows
#pragma once

#include <cstddef>
#include <cstdint>

// Bytes in one row of a 24-bit RGB picture: 3 per pixel, rounded up to a
// multiple of 4 (OpenGL's default unpack alignment).
int rgb_row_pitch(int width);

// Copies a picture stored top row first as red, green, blue, alpha bytes into
// `rows` as the game keeps pictures: bottom row first, red, green, blue, each
// row rgb_row_pitch(width) bytes with zero padding. The browser's BMP reader
// gives pictures in the first layout. `rows` holds height * rgb_row_pitch(width)
// bytes and must not overlap `rgba`.
void rgba_to_bottom_up_rgb(const std::uint8_t* rgba, int width, int height, std::uint8_t* rows);
