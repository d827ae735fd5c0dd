// level_pictures.h -- PNG minimaps of levels and the route-time curve, drawn with cairo
#pragma once

#include <string>
#include <vector>

#include "level/level_grid.h"

// A minimap, one square of cell_pixels per cell, top row of the map at the top.
// Returns an empty string on success, otherwise what went wrong.
std::string write_minimap_png(const LevelGrid& grid, int theme, int cell_pixels, const std::string& path);

struct CurvePoint {
    int level_number;
    int theme;
    double route_seconds;
};

// Bars of route seconds per level against the countdown, its 85 % ceiling and the floor.
std::string write_curve_png(const std::vector<CurvePoint>& points, double countdown_seconds, double ceiling_share,
                            double floor_seconds, const std::string& path);
