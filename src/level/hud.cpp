// hud.cpp -- the egg count and the clock, painted from the HUD's digit pictures
#include "level/hud.h"

#include <GL/gl.h>

#include <algorithm>

#include "level/themes.h"
#include "media/pixel_block.h"

namespace {

// Clamping to this keeps draw_number to at most two digit pictures; a count of 150 is drawn as 99.
constexpr int LARGEST_SHOWN_NUMBER = 99;

void draw_hud_image(int x, int y, const SDL_Surface* image)
{
    glRasterPos2i(x, y);
    draw_pixel_block(image);
    // Putting the raster position back at (0, 0) after every picture is what leaves it where the
    // banner goes.
    glRasterPos2i(0, 0);
}

}  // namespace

int digit_pitch()
{
    const SDL_Surface* zero = theme_state.digit_images[0];
    return zero != nullptr ? zero->w : 0;
}

int colon_pitch()
{
    return theme_state.colon_image != nullptr ? theme_state.colon_image->w : 0;
}

void draw_digit(int x, int y, int digit)
{
    if (digit < 0 || digit >= DIGIT_IMAGE_COUNT)
        return;
    draw_hud_image(x, y, theme_state.digit_images[digit]);
}

void draw_colon(int x, int y)
{
    draw_hud_image(x, y, theme_state.colon_image);
}

void draw_number(int x, int y, int n)
{
    n = std::clamp(n, 0, LARGEST_SHOWN_NUMBER);
    if (n < 10) {
        draw_digit(x, y, n);
    } else {
        draw_digit(x, y, n / 10);
        draw_digit(x + digit_pitch(), y, n % 10);
    }
}

void draw_clock(int x, int y, int s)
{
    if (s < 0)
        return;
    int w0 = digit_pitch();
    int wc = colon_pitch();
    // For s = 125: draw_number shows 2, the colon sits one digit pitch to the right, then 125 % 60
    // = 5 gives the digits 0 and 5, so the clock reads 2:05.
    draw_number(x, y, s / 60);
    draw_colon(x + w0, y);
    draw_digit(x + w0 + wc, y, (s % 60) / 10);
    draw_digit(x + w0 + wc + w0, y, (s % 60) % 10);
}
