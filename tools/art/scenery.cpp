// scenery.cpp -- backdrops and furniture for full-screen pictures: skies, hills, stars, panels, key caps
#include "scenery.h"

#include <algorithm>
#include <cmath>

#include "paint.h"
#include "text.h"

void vertical_gradient(cairo_t* cr, double w, double h, Colour top, Colour bottom)
{
    // The pattern runs from y 0 to h, so the top colour lands on row 0 whatever w is. It can be
    // destroyed after the fill because the context kept its own reference while it was the source.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void hills(cairo_t* cr, double w, double h, double y, Colour far, Colour near)
{
    // The far layer is drawn first so the near one covers its lower part. Each shape follows its
    // curve, then runs down to the corners (w, h) and (0, h) before closing.
    cairo_move_to(cr, 0, y - 40);
    cairo_curve_to(cr, w * 0.2, y - 110, w * 0.4, y - 20, w * 0.6, y - 70);
    cairo_curve_to(cr, w * 0.75, y - 110, w * 0.9, y - 60, w, y - 80);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    set_colour(cr, far);
    cairo_fill(cr);
    cairo_move_to(cr, 0, y + 10);
    cairo_curve_to(cr, w * 0.3, y - 40, w * 0.55, y + 30, w * 0.8, y - 10);
    cairo_curve_to(cr, w * 0.9, y - 25, w * 0.95, y - 15, w, y - 5);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    set_colour(cr, near);
    cairo_fill(cr);
}

void stars(cairo_t* cr, double w, double h, unsigned seed, int count)
{
    Dice dice(seed);
    // Each star is filled on its own so each takes its own opacity between 0.4 and 1.
    for (int i = 0; i < count; i++) {
        double x = dice.range(0, w), y = dice.range(0, h), r = dice.range(0.6, 1.8);
        cairo_arc(cr, x, y, r, 0, 2 * PI);
        cairo_set_source_rgba(cr, 1, 1, 0.9, dice.range(0.4, 1));
        cairo_fill(cr);
    }
}

void sun(cairo_t* cr, double x, double y, double r)
{
    // The glow comes first: a disc out to 2.6 r whose opacity fades from 0.6 at radius r to none
    // at its rim. The solid disc of radius r is drawn over it.
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, r, x, y, r * 2.6);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r * 2.6, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    cairo_set_source_rgb(cr, 1, 0.93, 0.55);
    cairo_fill(cr);
}

void cloud(cairo_t* cr, double x, double y, double size)
{
    const double puffs[][3] = {{0, 0, 1}, {-0.9, 0.3, 0.7}, {0.9, 0.3, 0.75}, {-0.35, -0.45, 0.7}, {0.45, -0.35, 0.65}};
    // A new sub-path per puff stops the arcs being joined by straight lines. One fill of all five
    // at 0.9 opacity keeps the overlaps from looking darker.
    for (auto& p : puffs)
        cairo_new_sub_path(cr), cairo_arc(cr, x + p[0] * size, y + p[1] * size, p[2] * size, 0, 2 * PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

void paper_panel(cairo_t* cr, double x, double y, double w, double h)
{
    // The shadow is the same rounded shape moved 6 right and 8 down at 30% black. It is drawn
    // before the panel so only its offset edge shows.
    rounded_rect_path(cr, x + 6, y + 8, w, h, 18);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    rounded_rect_path(cr, x, y, w, h, 18);
    fill_outline(cr, "paper", "paper_edge", 4);
}

namespace {

TextStyle cap_style()
{
    TextStyle s;
    s.size = 22;
    s.fill = colour("ink");
    s.align = Align::Centre;
    return s;
}

}  // namespace

double key_cap_width(cairo_t* cr, const std::string& label)
{
    double w, h;
    measure_text(cr, escape_markup(label), cap_style(), w, h);
    // Pads the label by 22 pixels with a 40-pixel minimum: a 10-wide label gives 40 and a 50-wide
    // one 72. key_cap draws at this same width.
    return std::max(40.0, w + 22);
}

double key_cap(cairo_t* cr, const std::string& label, double x, double y)
{
    double w = key_cap_width(cr, label);
    // A darker rounded rectangle 3 lower sits under the 36-high face, so its bottom shows as the
    // key's lip.
    rounded_rect_path(cr, x, y + 3, w, 38, 8);
    set_colour(cr, "key_cap_edge");
    cairo_fill(cr);
    rounded_rect_path(cr, x, y, w, 36, 8);
    fill_outline(cr, "key_cap", "key_cap_edge", 2);
    draw_text(cr, escape_markup(label), x + w / 2, y + 4, cap_style());
    return w;
}

void game_pad(cairo_t* cr, double x, double y)
{
    const double w = GAME_PAD_WIDTH, h = GAME_PAD_HEIGHT;
    // Body: a rounded bar with a grip hanging from each end.
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y + 2, w, h * 0.62, 12);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w * 0.22, y + h * 0.62, h * 0.34, 0, 2 * PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w * 0.78, y + h * 0.62, h * 0.34, 0, 2 * PI);
    // The winding rule makes the bar and the two overlapping grip circles fill as one shape.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fill_outline(cr, "key_cap", "key_cap_edge", 2);
    // D-pad.
    const double cx = x + w * 0.24, cy = y + h * 0.42, arm = 7, half = 2.6;
    set_colour(cr, "ink");
    // Two crossing rectangles, 14 by 5.2, make the D-pad.
    cairo_rectangle(cr, cx - arm, cy - half, 2 * arm, 2 * half);
    cairo_rectangle(cr, cx - half, cy - arm, 2 * half, 2 * arm);
    cairo_fill(cr);
    // Face buttons: Y at the top, X left, B right, A at the bottom.
    const double bx = x + w * 0.76, by = y + h * 0.42, gap = 6, r = 3.2;
    const struct {
        double dx, dy;
        const char* colour;
    } buttons[] = {{0, -gap, "title_fill"}, {-gap, 0, "sky_top"}, {gap, 0, "hero_cap"}, {0, gap, "hill_near"}};
    for (const auto& b : buttons) {
        cairo_arc(cr, bx + b.dx, by + b.dy, r, 0, 2 * PI);
        fill_outline(cr, b.colour, "ink", 1);
    }
}
