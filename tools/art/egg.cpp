// egg.cpp -- Fip, the painted egg to collect, drawn in one 100 x 80 cell
#include "egg.h"

#include <cmath>

#include "paint.h"

// The width is 0.76 h, and the widest point sits 0.08 h below the centre, which makes the base
// rounder than the top. With cy 44 and h 56, the egg spans y 16..72, its widest point is at 48.48,
// and it is 42.56 wide. new_sub_path keeps the outline from being joined to an earlier current
// point.
void egg_path(cairo_t* cr, double cx, double cy, double h)
{
    double w = h * 0.76;
    double top = cy - h / 2, bottom = cy + h / 2, mid = cy + h * 0.08;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + w * 0.32, top, cx + w / 2, mid - h * 0.3, cx + w / 2, mid);
    cairo_curve_to(cr, cx + w / 2, mid + h * 0.25, cx + w * 0.28, bottom, cx, bottom);
    cairo_curve_to(cr, cx - w * 0.28, bottom, cx - w / 2, mid + h * 0.25, cx - w / 2, mid);
    cairo_curve_to(cr, cx - w / 2, mid - h * 0.3, cx - w * 0.32, top, cx, top);
    cairo_close_path(cr);
}

namespace {

// A four-pointed star of radius r; control points at 0.15 r pull the sides in towards the centre.
void sparkle(cairo_t* cr, double x, double y, double r)
{
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + r * 0.15, y - r * 0.15, x + r * 0.15, y - r * 0.15, x + r, y);
    cairo_curve_to(cr, x + r * 0.15, y + r * 0.15, x + r * 0.15, y + r * 0.15, x, y + r);
    cairo_curve_to(cr, x - r * 0.15, y + r * 0.15, x - r * 0.15, y + r * 0.15, x - r, y);
    cairo_curve_to(cr, x - r * 0.15, y - r * 0.15, x - r * 0.15, y - r * 0.15, x, y - r);
    cairo_close_path(cr);
    set_colour(cr, "sparkle");
    cairo_fill(cr);
}

}  // namespace

// The rotation pivots on the base point (50, 72) by translating there, rotating and translating
// back. The shadow shifts 20 px and widens 6 px per radian of tilt.
void draw_egg(cairo_t* cr, double tilt, double shine)
{
    constexpr double CX = 50, CY = 44, H = 56;
    cairo_save(cr);
    ground_shadow(cr, CX + tilt * 20, 74, 19 + std::fabs(tilt) * 6, 4, 0.35);

    cairo_translate(cr, CX, CY + H / 2);
    cairo_rotate(cr, tilt);
    cairo_translate(cr, -CX, -(CY + H / 2));

    egg_path(cr, CX, CY, H);
    cairo_pattern_t* shade = cairo_pattern_create_radial(CX - 8, CY - 12, 2, CX, CY, H * 0.6);
    Colour shell = colour("egg_shell"), dark = colour("egg_shell_shade");
    cairo_pattern_add_color_stop_rgb(shade, 0, shell.r, shell.g, shell.b);
    cairo_pattern_add_color_stop_rgb(shade, 0.55, shell.r, shell.g, shell.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);

    // painted band with a zigzag, and dots above and below
    cairo_save(cr);
    // The egg path is still present after fill_preserve, so the clip keeps the band, dots and
    // highlight on the shell.
    cairo_clip(cr);
    // The main band spans y 41..57, with thin stripes at 34..37 and 60..63.
    cairo_rectangle(cr, 0, CY - 3, 100, 16);
    cairo_rectangle(cr, 0, CY - 10, 100, 3);
    cairo_rectangle(cr, 0, CY + 16, 100, 3);
    set_colour(cr, "egg_band");
    cairo_fill(cr);
    // The zigzag runs from x 20 to 80 in 12 steps, alternating between y 45 and 53 inside the main
    // band.
    cairo_move_to(cr, 20, CY + 9);
    for (int i = 0; i < 12; i++)
        cairo_line_to(cr, 20 + 5 * (i + 1), i % 2 == 0 ? CY + 1 : CY + 9);
    set_colour(cr, "egg_zigzag");
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    set_colour(cr, "egg_dot");
    for (auto [x, y] : {std::pair{42.0, 27.0}, {56.0, 25.0}, {49.0, 19.0}, {40.0, 66.0}, {50.0, 68.0}, {60.0, 66.0}})
        cairo_arc(cr, x, y, 2.6, 0, 2 * PI), cairo_fill(cr);
    // a soft highlight at the top left
    ellipse_path(cr, CX - 9, CY - 13, 4, 7);
    set_colour(cr, "sparkle", 0.75);
    cairo_fill(cr);
    cairo_restore(cr);

    // The clip used up the path, so the outline is rebuilt and stroked over the band ends.
    egg_path(cr, CX, CY, H);
    set_colour(cr, "egg_outline");
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);

    // With shine 0 no sparkle is drawn; shine 1 gives a radius of 11.
    if (shine > 0)
        sparkle(cr, CX + 13, CY - 17, 4 + 7 * shine);
    cairo_restore(cr);
}
