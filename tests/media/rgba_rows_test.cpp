// The browser's picture rows: its reader's 32-bit top-down pictures must come out
// exactly as the desktop loader gives the same BMP file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bmp_writer.h"
#include "media/image.h"
#include "media/rgba_rows.h"

namespace {

Rgb test_colour(int x, int y)
{
    return {(std::uint8_t)(10 * x + y), (std::uint8_t)(100 + x), (std::uint8_t)(200 + y)};
}

// What the browser's reader hands over: top row first, red, green, blue, alpha.
std::vector<std::uint8_t> rgba_top_down(int width, int height)
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            Rgb c = test_colour(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
        }
    return rgba;
}

}  // namespace

// Widths that need 0 to 3 padding bytes per row, heights odd and even, one row and one column.
TEST(RgbaRows, SameRowsAsTheDesktopLoaderForTheSameFile)
{
    std::string path = (std::filesystem::temp_directory_path() /
                        ("eggwalk_rgba_rows_" + std::to_string(getpid()) + ".bmp")).string();
    const int sizes[][2] = {{1, 1}, {4, 2}, {5, 3}, {6, 1}, {7, 4}, {1, 5}, {800, 3}};
    for (auto [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        write_bmp24(path, width, height, test_colour);
        SDL_Surface* desktop = load_image(path.c_str());
        ASSERT_NE(desktop, nullptr);
        ASSERT_EQ(desktop->pitch, rgb_row_pitch(width));

        std::vector<std::uint8_t> rgba = rgba_top_down(width, height);
        std::vector<std::uint8_t> rows((std::size_t)height * rgb_row_pitch(width), 0xEE);
        rgba_to_bottom_up_rgb(rgba.data(), width, height, rows.data());

        for (int y = 0; y < height; y++) {
            const std::uint8_t* browser_row = rows.data() + y * rgb_row_pitch(width);
            const std::uint8_t* desktop_row = (const std::uint8_t*)desktop->pixels + y * desktop->pitch;
            EXPECT_EQ(std::memcmp(browser_row, desktop_row, width * 3), 0) << "row " << y;
            for (int i = width * 3; i < rgb_row_pitch(width); i++)
                EXPECT_EQ(browser_row[i], 0) << "padding of row " << y;
        }
        free_image(desktop);
    }
    std::filesystem::remove(path);
}
