// icon.cpp -- the game's icon, Qo with an egg, as PNGs of the usual menu sizes and as SVG
#include "icon.h"

#include <cairo-svg.h>

#include <stdexcept>

#include "bmp_out.h"
#include "cast.h"
#include "paint.h"

namespace {

// Design size: every icon coordinate is in this 256-unit space, and each PNG scales it to its own
// size.
constexpr int SIZE = 256;

// Big simple shapes on a round meadow badge, so it still reads at 32 pixels.
void draw_icon(cairo_t* cr)
{
    // Radius 122 around 128 leaves a margin of 6, so half of the 8-wide outline (4) still ends
    // inside the picture, at 126.
    cairo_arc(cr, 128, 128, 122, 0, 2 * PI);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, SIZE);
    Colour top = colour("sky_top"), bottom = colour("sky_bottom");
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The clip keeps the hill inside the badge: the ellipse centred at y 300 with a vertical
    // radius of 120 reaches up to y 180.
    cairo_save(cr);
    cairo_arc(cr, 128, 128, 122, 0, 2 * PI);
    cairo_clip(cr);
    ellipse_path(cr, 128, 300, 200, 120);
    set_colour(cr, "hill_near");
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline is stroked after the hill so that it covers the hill's clipped edge.
    cairo_arc(cr, 128, 128, 122, 0, 2 * PI);
    set_colour(cr, "ink");
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);

    // Each cast member is drawn inside its own save/restore, so one figure's translate and scale
    // never carry over to the next.
    cairo_save(cr);
    cairo_translate(cr, -48, 16);
    cairo_scale(cr, 2.75, 2.75);
    draw_cast(cr, CastMember::Qo);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 112, 78);
    cairo_scale(cr, 1.9, 1.9);
    draw_cast(cr, CastMember::Fip);
    cairo_restore(cr);
}

}  // namespace

std::string icon_png_name(int size)
{
    // 256 gives the plain name, and any other size gets a suffix: 48 gives eggwalk-48.png.
    return size == SIZE ? "eggwalk.png" : "eggwalk-" + std::to_string(size) + ".png";
}

void write_icon(const std::string& out_dir)
{
    for (int size : ICON_PNG_SIZES) {
        Canvas png(size, size);
        // For 32 pixels the factor is 32 / 256 = 0.125.
        cairo_scale(png.cr, double(size) / SIZE, double(size) / SIZE);
        draw_icon(png.cr);
        write_png(png.surface, out_dir + "/" + icon_png_name(size));
    }
    std::string svg_path = out_dir + "/eggwalk.svg";
    make_parent_dirs(svg_path);
    cairo_surface_t* svg = cairo_svg_surface_create(svg_path.c_str(), SIZE, SIZE);
    cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(svg);
    draw_icon(cr);
    cairo_destroy(cr);
    // Finishing writes the SVG out; the status is read before the surface is destroyed, because
    // that is where cairo keeps any write error.
    cairo_surface_finish(svg);
    cairo_status_t status = cairo_surface_status(svg);
    cairo_surface_destroy(svg);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + svg_path + ": " + cairo_status_to_string(status));
}
