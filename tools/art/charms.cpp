// charms.cpp -- Truvo (speed) and Kax (time), each drawn in one 100 x 80 cell
#include "charms.h"

#include <cmath>

#include "bmp_out.h"
#include "paint.h"
#include "text.h"

namespace {

// The bright centre is offset 0.3 r up and to the left, with an inner radius of 0.1 r.
// fill_preserve keeps the path so the caller can stroke the outline along it. The pattern can be
// released once set, because the context holds its own reference.
void radial_fill(cairo_t* cr, double cx, double cy, double r, Colour inner, Colour outer)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(p, 1, outer.r, outer.g, outer.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// side 1 draws the right wing and -1 mirrors it to the left. The path is built under the mirrored
// matrix and the matrix is restored before filling; the path keeps its mirrored shape while the
// fill and stroke use the plain matrix.
void wing(cairo_t* cr, double side, Colour fill)
{
    cairo_save(cr);
    cairo_translate(cr, 50, 42);
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, 20, -8);
    cairo_curve_to(cr, 30, -20, 40, -20, 47, -17);
    cairo_curve_to(cr, 42, -12, 44, -10, 44, -8);
    cairo_curve_to(cr, 39, -5, 40, -2, 40, 0);
    cairo_curve_to(cr, 34, 1, 34, 4, 33, 6);
    cairo_curve_to(cr, 27, 7, 22, 6, 20, 4);
    cairo_close_path(cr);
    cairo_restore(cr);
    fill_outline(cr, fill, colour("charm_outline"), 1.8);
    // feather lines
    cairo_save(cr);
    cairo_translate(cr, 50, 42);
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, 24, -2);
    cairo_line_to(cr, 38, -12);
    cairo_move_to(cr, 24, 2);
    cairo_line_to(cr, 33, 0);
    cairo_restore(cr);
    set_colour(cr, "charm_outline", 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Fixed coordinates in the 100 x 80 cell, laid over the disc centred at (50, 42).
void bolt_path(cairo_t* cr)
{
    cairo_move_to(cr, 55, 22);
    cairo_line_to(cr, 40, 45);
    cairo_line_to(cr, 49, 45);
    cairo_line_to(cr, 44, 63);
    cairo_line_to(cr, 61, 38);
    cairo_line_to(cr, 52, 38);
    cairo_line_to(cr, 58, 22);
    cairo_close_path(cr);
}

}  // namespace

// glow only mixes colours towards "sparkle"; every shape is the same for both frames, which
// write_charm relies on for its shared mask. new_path comes before each arc so that no line joins
// it from a point left over by an earlier path.
void draw_truvo(cairo_t* cr, double glow)
{
    ground_shadow(cr, 50, 75, 22, 3.5, 0.35);
    Colour feather = mix(colour("truvo_wing"), colour("sparkle"), glow * 0.6);
    wing(cr, -1, feather);
    wing(cr, 1, feather);
    cairo_new_path(cr);
    cairo_arc(cr, 50, 42, 24, 0, 2 * PI);
    radial_fill(cr, 50, 42, 24, mix(colour("truvo_light"), colour("sparkle"), glow * 0.7),
                mix(colour("truvo_disc"), colour("truvo_light"), glow * 0.5));
    set_colour(cr, "charm_outline");
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 50, 42, 19.5, 0, 2 * PI);
    set_colour(cr, "truvo_ring", 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    bolt_path(cr);
    fill_outline(cr, mix(colour("truvo_bolt"), colour("sparkle"), glow), colour("charm_outline"), 1.8);
}

// The winding crown's ring is stroked twice: 5 px wide in the outline colour, then 2.4 px in gold.
// Gold and face colours brighten with glow while every shape stays fixed.
void draw_kax(cairo_t* cr, double glow)
{
    ground_shadow(cr, 50, 75, 20, 3.5, 0.35);
    // winding crown and its ring
    cairo_new_path(cr);
    cairo_arc(cr, 50, 11, 5, 0, 2 * PI);
    set_colour(cr, "charm_outline");
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    set_colour(cr, mix(colour("kax_gold"), colour("sparkle"), glow * 0.5));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    rounded_rect_path(cr, 45, 14, 10, 7, 2);
    fill_outline(cr, mix(colour("kax_gold"), colour("sparkle"), glow * 0.5), colour("charm_outline"), 1.6);

    cairo_new_path(cr);
    cairo_arc(cr, 50, 45, 27, 0, 2 * PI);
    radial_fill(cr, 50, 45, 27, mix(colour("kax_gold_light"), colour("sparkle"), glow * 0.6), colour("kax_gold"));
    set_colour(cr, "charm_outline");
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 50, 45, 21, 0, 2 * PI);
    radial_fill(cr, 50, 45, 21, mix(colour("kax_face_light"), colour("sparkle"), glow * 0.8),
                mix(colour("kax_face"), colour("kax_face_light"), glow * 0.6));
    set_colour(cr, "charm_outline");
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // hour ticks
    set_colour(cr, "kax_tick");
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; i++) {
        // Ticks fall every pi/6. Each third one (i = 0, 3, 6, 9) starts further in, at 14.5, and
        // is drawn thicker. For example, i = 3 runs from (50, 59.5) to (50, 63.5) at the bottom of
        // the face.
        double a = i * PI / 6, inner = i % 3 == 0 ? 14.5 : 16.5;
        cairo_move_to(cr, 50 + inner * std::cos(a), 45 + inner * std::sin(a));
        cairo_line_to(cr, 50 + 18.5 * std::cos(a), 45 + 18.5 * std::sin(a));
        cairo_set_line_width(cr, i % 3 == 0 ? 2.4 : 1.4);
        cairo_stroke(cr);
    }
    // "+15" in the lower half of the face, the hands above it
    TextStyle label;
    label.size = 11;
    label.fill = colour("kax_tick");
    label.align = Align::Centre;
    draw_text(cr, "+15", 50, 48, label);
    set_colour(cr, "kax_hand");
    cairo_set_line_width(cr, 2.6);
    cairo_move_to(cr, 50, 45);
    cairo_line_to(cr, 50, 32);
    cairo_move_to(cr, 50, 45);
    cairo_line_to(cr, 59, 40);
    cairo_stroke(cr);
    cairo_arc(cr, 50, 45, 2.4, 0, 2 * PI);
    set_colour(cr, "charm_outline");
    cairo_fill(cr);
}

// The shape canvas is drawn at glow 0, and its alpha both makes the mask file and cuts each frame.
// The loop index doubles as the glow value, so frame1 is glow 0 and frame2 is glow 1.
// cairo_mask_surface paints the black-backed frame only where the shape has coverage, scaled by
// that coverage.
void write_charm(void (*draw)(cairo_t*, double), const std::string& frame1, const std::string& frame2,
                 const std::string& mask)
{
    Canvas shape(100, 80);
    draw(shape.cr, 0);
    write_mask_bmp(shape.surface, mask);
    // Maps the frame index to its output path.
    const std::string* paths[2] = {&frame1, &frame2};
    for (int frame = 0; frame < 2; frame++) {
        // Drawn on black, then cut to frame 1's coverage: shadows stay black
        // and every edge pixel matches the one mask exactly.
        Canvas paint(100, 80);
        cairo_set_source_rgb(paint.cr, 0, 0, 0);
        cairo_paint(paint.cr);
        draw(paint.cr, frame);
        Canvas out(100, 80);
        cairo_set_source_surface(out.cr, paint.surface, 0, 0);
        cairo_mask_surface(out.cr, shape.surface, 0, 0);
        write_bmp(out.surface, *paths[frame]);
    }
}
