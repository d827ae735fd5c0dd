// palette.h -- the named colours every picture is painted with, read from the art folder
#pragma once

#include <string>

struct Colour {
    double r = 0, g = 0, b = 0;  // 0..1
};

// Reads "name rrggbb" lines ('#' starts a comment line). Throws
// std::runtime_error naming the file and line for anything else.
void load_palette(const std::string& path);

// A colour of the loaded palette; throws std::runtime_error for an unknown name.
Colour colour(const std::string& name);

// Blends a towards b by t (0 gives a, 1 gives b).
Colour mix(Colour a, Colour b, double t);
// Multiplies the channels by f, clamped to 1.
Colour scale(Colour c, double f);
