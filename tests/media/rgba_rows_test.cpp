// The browser's pictures: its reader's 32-bit top-down surfaces must come out
// exactly as the desktop loader gives the same BMP file, with a pixel format
// that says what the rows hold.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "bmp_writer.h"
#include "media/image.h"
#include "media/rgba_rows.h"

namespace {

Rgb test_colour(int x, int y)
{
    return {(std::uint8_t)(10 * x + y), (std::uint8_t)(100 + x), (std::uint8_t)(200 + y)};
}

// What the browser's reader hands over: top row first, red, green, blue, alpha.
SDL_Surface* rgba_top_down(int width, int height)
{
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    for (int y = 0; y < height; y++) {
        std::uint8_t* row = (std::uint8_t*)surface->pixels + y * surface->pitch;
        for (int x = 0; x < width; x++) {
            Rgb c = test_colour(x, y);
            std::uint8_t pixel[4] = {c.r, c.g, c.b, 255};
            std::memcpy(row + 4 * x, pixel, 4);
        }
    }
    return surface;
}

// A channel of the pixel at byte `at`, read the way the format describes it.
std::uint8_t channel(const SDL_PixelFormat* format, const std::uint8_t* at, Uint32 mask, int shift)
{
    Uint32 pixel = 0;
    std::memcpy(&pixel, at, format->BytesPerPixel);  // little-endian host
    return (std::uint8_t)((pixel & mask) >> shift);
}

}  // namespace

// Widths that need 0 to 3 padding bytes per row, heights odd and even, one row and one column.
TEST(RgbaRows, SameRowsAsTheDesktopLoaderForTheSameFileAndAFormatThatSaysSo)
{
    std::string path = (std::filesystem::temp_directory_path() /
                        ("eggwalk_rgba_rows_" + std::to_string(getpid()) + ".bmp")).string();
    const int sizes[][2] = {{1, 1}, {4, 2}, {5, 3}, {6, 1}, {7, 4}, {1, 5}, {800, 3}};
    for (auto [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        write_bmp24(path, width, height, test_colour);
        SDL_Surface* desktop = load_image(path.c_str());
        ASSERT_NE(desktop, nullptr);
        SDL_Surface* browser = rgba_top_down(width, height);
        ASSERT_NE(browser, nullptr);
        ASSERT_TRUE(rewrite_as_game_rows(browser));

        ASSERT_EQ(browser->pitch, desktop->pitch);
        const SDL_PixelFormat* format = browser->format;
        EXPECT_EQ(format->BytesPerPixel, 3);
        EXPECT_EQ(format->BitsPerPixel, 24);
        EXPECT_EQ(format->Amask, 0u);
        for (int y = 0; y < height; y++) {
            const std::uint8_t* browser_row = (const std::uint8_t*)browser->pixels + y * browser->pitch;
            const std::uint8_t* desktop_row = (const std::uint8_t*)desktop->pixels + y * desktop->pitch;
            EXPECT_EQ(std::memcmp(browser_row, desktop_row, width * 3), 0) << "row " << y;
            for (int i = width * 3; i < browser->pitch; i++)
                EXPECT_EQ(browser_row[i], 0) << "padding of row " << y;
            // Row y from the bottom is the picture's row height - 1 - y from the top.
            Rgb first = test_colour(0, height - 1 - y);
            EXPECT_EQ(channel(format, browser_row, format->Rmask, format->Rshift), first.r) << "red, row " << y;
            EXPECT_EQ(channel(format, browser_row, format->Gmask, format->Gshift), first.g) << "green, row " << y;
            EXPECT_EQ(channel(format, browser_row, format->Bmask, format->Bshift), first.b) << "blue, row " << y;
        }
        SDL_FreeSurface(browser);
        free_image(desktop);
    }
    std::filesystem::remove(path);
}
