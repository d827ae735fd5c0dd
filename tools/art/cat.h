// cat.h -- Pelgor, the prowling cat, drawn in one 100 x 80 cell
#pragma once

#include <cairo.h>

// Draws Pelgor facing right (mirror the context for left) filling a 100 x 80
// cell; phase runs 0..1 through one prowling step cycle of all four paws.
void draw_cat(cairo_t* cr, double phase);
