// egg.h -- Fip, the painted egg to collect, drawn in one 100 x 80 cell
#pragma once

#include <cairo.h>

// Draws Fip tilted by `tilt` radians about its base, with a sparkle of
// strength `shine` (0 none .. 1 full); fills a 100 x 80 cell.
void draw_egg(cairo_t* cr, double tilt, double shine);

// The egg's outline path alone, upright, centred on (cx, cy), height h.
void egg_path(cairo_t* cr, double cx, double cy, double h);
