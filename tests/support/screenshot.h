// screenshot.h -- a captured picture as 8-bit RGB, and writing it out as PNG to look at after a failed test
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eggwalk_test {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Whether two colours match channel by channel within `tolerance`; a 16-bit
// screen keeps 5 or 6 bits per channel, so exact comparisons are too strict.
bool near_colour(Rgb a, Rgb b, int tolerance = 9);

std::string to_string(Rgb c); // "(200,40,120)", for failure messages

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // rows from the top, 3 bytes per pixel

    // (x, y) from the top-left corner; throws std::out_of_range outside the picture.
    Rgb at(int x, int y) const;
    // (x, y) from the bottom-left corner, y upwards, as OpenGL counts.
    Rgb at_lower_left(int x, int y) const { return at(x, height - 1 - y); }

    // Writes an uncompressed PNG; throws std::runtime_error when the file cannot be written.
    void save_png(const std::string& path) const;
};

} // namespace eggwalk_test
