// charms.h -- Truvo (speed) and Kax (time), each drawn in one 100 x 80 cell
#pragma once

#include <cairo.h>

#include <string>

// `glow` 0 or 1: the two pulse frames. Both frames cover exactly the same
// pixels (the game uses one mask for both), so the pulse is colour only.
void draw_truvo(cairo_t* cr, double glow);
void draw_kax(cairo_t* cr, double glow);

// Writes the frames of a charm and its one shared mask: draw(cr, glow) is
// drawn opaque and then cut to the outline of frame 1.
void write_charm(void (*draw)(cairo_t*, double), const std::string& frame1, const std::string& frame2,
                 const std::string& mask);
