// rgba_rows.h -- 32-bit top-down pictures turned into the game's bottom-up RGB rows
#pragma once

#include <SDL.h>

// Bytes in one row of a 24-bit RGB picture: 3 per pixel, rounded up to a
// multiple of 4 (OpenGL's default unpack alignment).
int rgb_row_pitch(int width);

// Rewrites a surface the browser's BMP reader made (32 bits a pixel, red,
// green, blue, alpha, top row first, rows of exactly 4 * w bytes) in place as
// the game keeps pictures: bottom row first, red, green, blue, each row
// rgb_row_pitch(w) bytes with zero padding, the pitch saying so, and a pixel
// format of 3 bytes a pixel, red, green and blue in that byte order, no
// alpha. The 24-bit rows always fit in the 32-bit rows they replace. False,
// with the surface unchanged, when the work buffer cannot be had.
bool rewrite_as_game_rows(SDL_Surface* image);
