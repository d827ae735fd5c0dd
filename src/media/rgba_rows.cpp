// rgba_rows.cpp -- 32-bit top-down pictures turned into the game's bottom-up RGB rows
#include "media/rgba_rows.h"

#include <cstring>

int rgb_row_pitch(int width)
{
    return (width * 3 + 3) / 4 * 4;
}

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
