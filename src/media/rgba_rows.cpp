// rgba_rows.cpp -- 32-bit top-down pictures turned into the game's bottom-up RGB rows
#include "media/rgba_rows.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Copies the rows bottom row first, dropping alpha; `rows` must not overlap `rgba`.
void rgba_to_bottom_up_rgb(const std::uint8_t* rgba, int width, int height, std::uint8_t* rows)
{
    int pitch = rgb_row_pitch(width);
    for (int y = 0; y < height; y++) {
        const std::uint8_t* from = rgba + (std::size_t)(height - 1 - y) * width * 4;
        std::uint8_t* to = rows + (std::size_t)y * pitch;
        for (int x = 0; x < width; x++, from += 4, to += 3)
            to[0] = from[0], to[1] = from[1], to[2] = from[2];
        std::memset(to, 0, pitch - width * 3);
    }
}

}  // namespace

int rgb_row_pitch(int width)
{
    return (width * 3 + 3) / 4 * 4;
}

bool rewrite_as_game_rows(SDL_Surface* image)
{
    std::size_t bytes = (std::size_t)image->h * rgb_row_pitch(image->w);
    std::uint8_t* rows = (std::uint8_t*)std::malloc(bytes);
    if (rows == nullptr)
        return false;
    rgba_to_bottom_up_rgb((const std::uint8_t*)image->pixels, image->w, image->h, rows);
    std::memcpy(image->pixels, rows, bytes);
    std::free(rows);
    image->pitch = rgb_row_pitch(image->w);

    // Little-endian masks: red is the first byte of a pixel, blue the third.
    SDL_PixelFormat* format = image->format;
    format->BitsPerPixel = 24;
    format->BytesPerPixel = 3;
    format->Rmask = 0x0000FF, format->Gmask = 0x00FF00, format->Bmask = 0xFF0000, format->Amask = 0;
    format->Rshift = 0, format->Gshift = 8, format->Bshift = 16, format->Ashift = 0;
    format->Rloss = format->Gloss = format->Bloss = 0, format->Aloss = 8;
#ifdef __EMSCRIPTEN__
    format->format = SDL_PIXELFORMAT_RGB24;
#endif
    return true;
}
