// scenery.h -- backdrops and furniture for full-screen pictures: skies, hills, stars, panels, key caps
#pragma once

#include <cairo.h>

#include <string>

#include "palette.h"

void vertical_gradient(cairo_t* cr, double w, double h, Colour top, Colour bottom);
// Rolling hills: a far layer and a near layer, the near one's top at `y`.
void hills(cairo_t* cr, double w, double h, double y, Colour far, Colour near);
void stars(cairo_t* cr, double w, double h, unsigned seed, int count);
void sun(cairo_t* cr, double x, double y, double r);
void cloud(cairo_t* cr, double x, double y, double size);
// A parchment-coloured panel with a soft shadow.
void paper_panel(cairo_t* cr, double x, double y, double w, double h);
// A keyboard key with a label; returns its width. Its top is at y, height 38.
double key_cap(cairo_t* cr, const std::string& label, double x, double y);
double key_cap_width(cairo_t* cr, const std::string& label);
// A game controller seen from above: D-pad on the left, four face buttons on the
// right. Its top-left corner is at (x, y); GAME_PAD_WIDTH x GAME_PAD_HEIGHT.
constexpr double GAME_PAD_WIDTH = 58, GAME_PAD_HEIGHT = 36;
void game_pad(cairo_t* cr, double x, double y);
