// level_pictures.cpp -- cairo drawing of minimaps and the route-time curve
#include "level_pictures.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>

namespace {

// Drawing colour local to this file, in cairo's 0..1 component range.
struct Colour {
    double r, g, b;
};

// Per theme: ground, tree, rock, water.
const Colour TERRAIN[3][4] = {
    {{0.56, 0.78, 0.36}, {0.12, 0.40, 0.15}, {0.47, 0.47, 0.49}, {0.20, 0.45, 0.85}},
    {{0.94, 0.96, 0.99}, {0.18, 0.36, 0.30}, {0.50, 0.52, 0.58}, {0.62, 0.80, 0.96}},
    {{0.93, 0.83, 0.56}, {0.33, 0.55, 0.20}, {0.62, 0.44, 0.28}, {0.18, 0.55, 0.80}},
};
// Bars of the route-time curve, one colour per theme.
const Colour THEME_BAR[3] = {{0.20, 0.55, 0.20}, {0.55, 0.75, 0.95}, {0.88, 0.66, 0.30}};
// Marker colours are the same in every theme.
const Colour EGG{1.00, 0.72, 0.05};
const Colour CAT{0.86, 0.08, 0.08};
const Colour START{0.80, 0.15, 0.80};
const Colour SPEED{0.00, 0.85, 0.85};
const Colour TIME{0.15, 0.15, 0.95};

// Themes outside 0..2 are clamped, so the -1 of an unparsed level draws as grass; ground and any
// unlisted code take the theme's ground colour.
Colour colour_for(int code, int theme)
{
    const Colour* terrain = TERRAIN[std::clamp(theme, 0, 2)];
    if (code == CELL_TREE) return terrain[1];
    if (code == CELL_ROCK) return terrain[2];
    if (code == CELL_WATER) return terrain[3];
    if (code == CELL_EGG) return EGG;
    if (is_prowler_code(code)) return CAT;
    if (code == CELL_START) return START;
    if (code == CELL_SPEED) return SPEED;
    if (code == CELL_TIME) return TIME;
    return terrain[0];
}

void set_colour(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Takes ownership of both surface and context: the context is destroyed first, then the PNG is
// written and the surface released. Returns an empty string on success, otherwise a message.
std::string finish(cairo_surface_t* surface, cairo_t* cr, const std::string& path)
{
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return "cannot write " + path + ": " + cairo_status_to_string(status);
    return "";
}

}  // namespace

// One cell_pixels square per cell, e.g. 4 px cells; RGB24 has no alpha, and every pixel is painted
// by some cell.
std::string write_minimap_png(const LevelGrid& grid, int theme, int cell_pixels, const std::string& path)
{
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, GRID_COLUMNS * cell_pixels, GRID_ROWS * cell_pixels);
    cairo_t* cr = cairo_create(surface);
    for (int row = 0; row < GRID_ROWS; row++) {
        for (int column = 0; column < GRID_COLUMNS; column++) {
            set_colour(cr, colour_for(grid.cells[row * GRID_COLUMNS + column], theme));
            // Rows are flipped so that row 0 lands at the bottom of the picture.
            cairo_rectangle(cr, column * cell_pixels, (GRID_ROWS - 1 - row) * cell_pixels, cell_pixels, cell_pixels);
            cairo_fill(cr);
        }
    }
    return finish(surface, cr, path);
}

std::string write_curve_png(const std::vector<CurvePoint>& points, double countdown_seconds, const std::string& path)
{
    const int width = 720, height = 380;
    const double left = 56, right = 16, top = 58, bottom = 40;
    const double plot_w = width - left - right, plot_h = height - top - bottom;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Maps seconds to a y position, with 0 s at the plot's bottom (y 340) and the full countdown
    // at its top (y 58).
    auto y_of = [&](double seconds) { return top + plot_h * (1 - seconds / countdown_seconds); };

    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_set_line_width(cr, 1);
    // A line every 30 s up to the countdown rounded down; the 0.5 offset centres the 1 px line on
    // a pixel row.
    for (int seconds = 0; seconds <= (int)countdown_seconds; seconds += 30) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, left, y_of(seconds) + 0.5);
        cairo_line_to(cr, width - right, y_of(seconds) + 0.5);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        cairo_move_to(cr, 8, y_of(seconds) + 4);
        cairo_show_text(cr, (std::to_string(seconds) + " s").c_str());
    }

    // At least one slot, so an empty point list does not divide by zero.
    const int slots = std::max<int>(1, (int)points.size());
    const double slot = plot_w / slots;
    for (size_t i = 0; i < points.size(); i++) {
        const CurvePoint& p = points[i];
        const double x = left + slot * i;
        cairo_set_source_rgb(cr, 0.86, 0.86, 0.92);  // the target band
        // The band runs from the high bound at its top down to the low bound, across the whole
        // slot.
        cairo_rectangle(cr, x, y_of(p.target_high_seconds), slot, y_of(p.target_low_seconds) - y_of(p.target_high_seconds));
        cairo_fill(cr);
        set_colour(cr, THEME_BAR[std::clamp(p.theme, 0, 2)]);
        // Each bar is 60 % of its slot, centred, rising from 0 s to the keyboard walk time.
        cairo_rectangle(cr, x + slot * 0.2, y_of(p.keyboard_seconds), slot * 0.6, y_of(0) - y_of(p.keyboard_seconds));
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);  // ideal: a black tick
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x + slot * 0.1, y_of(p.ideal_seconds));
        cairo_line_to(cr, x + slot * 0.9, y_of(p.ideal_seconds));
        cairo_stroke(cr);
        // 6.2832 is about 2π, a full circle; fill_preserve keeps the circle so it can also be
        // stroked as a dark ring.
        cairo_arc(cr, x + slot * 0.5, y_of(p.with_charms_seconds), 4, 0, 6.2832);  // with charms: a white dot
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        std::string label = std::to_string(p.level_number);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, label.c_str(), &extents);
        // Each level number is centred under its slot by its measured text width.
        cairo_move_to(cr, left + slot * (i + 0.5) - extents.width / 2, height - bottom + 16);
        cairo_show_text(cr, label.c_str());
    }

    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, left, 22);
    cairo_show_text(cr, "Egg walk per level with held keys, no charms (bars: grass green, snow blue, desert sand)");
    cairo_set_font_size(cr, 11);
    cairo_move_to(cr, left, 42);
    cairo_show_text(cr, "grey: target band;  black tick: every key event at once;  white dot: countdown used with charms");
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_move_to(cr, left + plot_w / 2 - 16, height - 6);
    cairo_show_text(cr, "level");
    return finish(surface, cr, path);
}
