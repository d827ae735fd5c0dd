// hero.h -- Qo, the walking hero, drawn in one 100 x 80 cell
#pragma once

#include <cairo.h>

enum class Facing { Down, Up, Left, Right };

// Draws Qo filling a 100 x 80 cell (feet near the bottom edge); phase runs
// 0..1 through one full stride (both feet), so frames i/N make a loop.
void draw_hero(cairo_t* cr, Facing facing, double phase);
