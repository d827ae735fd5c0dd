// text.h -- lettering with Pango in the game's font
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "palette.h"

// Font family every picture is lettered in; its files are given on the command line.
constexpr const char* FONT_FAMILY = "Quicksand";

// Makes the font files known to fontconfig and checks that FONT_FAMILY now
// resolves to one of them. Throws std::runtime_error otherwise.
void register_fonts(const std::vector<std::string>& files);

enum class Align { Left, Centre, Right };

struct TextStyle {
    double size = 24;            // pixels
    bool bold = true;
    Colour fill{1, 1, 1};
    double outline = 0;          // outline width in pixels, 0 for none
    Colour outline_colour{0, 0, 0};
    double shadow = 0;           // drop-shadow offset in pixels, 0 for none
    Align align = Align::Left;
    double wrap = -1;            // wrap width in pixels, -1 for one line
};

// Draws Pango markup with its top edge at y; x is the left edge, the centre or
// the right edge by the style's alignment. Returns the height drawn.
double draw_text(cairo_t* cr, const std::string& markup, double x, double y, const TextStyle& style);

// Width and height the markup would take.
void measure_text(cairo_t* cr, const std::string& markup, const TextStyle& style, double& width, double& height);

// Escapes &, < and > for use as markup.
std::string escape_markup(const std::string& text);

// The style with its size reduced, if needed, so the markup fits in max_width.
TextStyle fit_width(cairo_t* cr, const std::string& markup, TextStyle style, double max_width);
