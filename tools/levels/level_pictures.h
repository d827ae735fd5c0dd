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
    double ideal_seconds;        // every key event at once
    double keyboard_seconds;     // held keys, no charms
    double with_charms_seconds;  // countdown used when charms are fetched
    double target_low_seconds;   // the level's target band for the keyboard walk
    double target_high_seconds;
};

// Bars of the keyboard walk per level inside its target band, with the ideal
// and the walk with charms marked, against the countdown.
std::string write_curve_png(const std::vector<CurvePoint>& points, double countdown_seconds, const std::string& path);
