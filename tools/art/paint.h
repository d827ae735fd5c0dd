// paint.h -- small cairo helpers shared by all the drawings: colours, outlined shapes, a seeded dice
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "palette.h"

constexpr double PI = 3.14159265358979323846;

void set_colour(cairo_t* cr, Colour c, double alpha = 1.0);
void set_colour(cairo_t* cr, const std::string& name, double alpha = 1.0);

// Fills the current path, then outlines it; the path is consumed.
void fill_outline(cairo_t* cr, Colour fill, Colour line, double width);
void fill_outline(cairo_t* cr, const std::string& fill, const std::string& line, double width);

void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry);
void rounded_rect_path(cairo_t* cr, double x, double y, double w, double h, double r);

// A thick round-capped stroke from (x0, y0) to (x1, y1) with an outline.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Colour fill, Colour line);

// A soft shadow on the ground: black with partial coverage.
void ground_shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

// Deterministic dice, so every build draws the very same pictures.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double uniform();                    // 0..1
    double range(double lo, double hi);  // lo..hi
private:
    std::uint32_t state_;
};

// A new transparent ARGB picture of the given size, and its context.
struct Canvas {
    cairo_surface_t* surface;
    cairo_t* cr;
    Canvas(int width, int height, cairo_format_t format = CAIRO_FORMAT_ARGB32);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};
