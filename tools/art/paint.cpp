// paint.cpp -- small cairo helpers shared by all the drawings: colours, outlined shapes, a seeded dice
#include "paint.h"

void set_colour(cairo_t* cr, Colour c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void set_colour(cairo_t* cr, const std::string& name, double alpha)
{
    set_colour(cr, colour(name), alpha);
}

void fill_outline(cairo_t* cr, Colour fill, Colour line, double width)
{
    set_colour(cr, fill);
    // fill_preserve keeps the path for the stroke that follows; the outline is drawn second so its
    // full width lies on top of the fill.
    cairo_fill_preserve(cr);
    set_colour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fill_outline(cairo_t* cr, const std::string& fill, const std::string& line, double width)
{
    fill_outline(cr, colour(fill), colour(line), width);
}

void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // The save/restore drops the scale once the path is built, so a later stroke is not stretched
    // by rx and ry; new_sub_path avoids a line joining the previous current point.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
}

void rounded_rect_path(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    // The corners are traced clockwise from the top right; r above w / 2 or h / 2 makes the arcs
    // overlap.
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 1.5 * PI);
    cairo_close_path(cr);
}

void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Colour fill, Colour line)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    set_colour(cr, line);
    // The outline pass is 3 wider than the fill pass along the same path, which leaves 1.5 of
    // outline on each side.
    cairo_set_line_width(cr, width + 3);
    cairo_stroke_preserve(cr);
    set_colour(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void ground_shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    ellipse_path(cr, cx, cy, rx, ry);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_fill(cr);
}

double Dice::uniform()
{
    // xorshift32: small, fast, and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits are divided by 2^24, giving [0, 1) and never 1: 0x800000 gives 0.5.
    return (state_ & 0xFFFFFF) / double(0x1000000);
}

double Dice::range(double lo, double hi)
{
    // Because uniform() is below 1, the result is at least lo and always below hi when lo < hi.
    return lo + (hi - lo) * uniform();
}

Canvas::Canvas(int width, int height, cairo_format_t format)
    : surface(cairo_image_surface_create(format, width, height)), cr(cairo_create(surface))
{
}

Canvas::~Canvas()
{
    // The context is destroyed before the surface it draws on.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
