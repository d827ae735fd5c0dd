// cat.cpp -- Pelgor, the prowling cat, drawn in one 100 x 80 cell
#include "cat.h"

#include <algorithm>
#include <cmath>

#include "paint.h"

namespace {

// LINE is the outline width; GROUND is the y where planted paws rest.
constexpr double LINE = 1.6;
constexpr double GROUND = 75;

// A leg from its joint on the body to the paw; hind legs bend backwards at the hock.
void cat_leg(cairo_t* cr, double jx, double jy, double p, bool hind, bool far)
{
    double swing = 0.5 * std::sin(p);
    double lift = 6 * std::max(0.0, std::cos(p));
    double length = GROUND - jy;
    double px = jx + length * std::sin(swing) + 2, py = GROUND - lift;
    double kx = (jx + px) / 2 + (hind ? -5 : 2), ky = (jy + py) / 2;
    Colour fur = far ? colour("cat_fur_far") : colour("cat_fur");
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, jx, jy);
    cairo_line_to(cr, kx, ky);
    // The leg stops 1.5 px above the paw point, inside the paw oval.
    cairo_line_to(cr, px, py - 1.5);
    set_colour(cr, "cat_outline");
    cairo_set_line_width(cr, hind ? 10 : 8.5);
    cairo_stroke_preserve(cr);
    set_colour(cr, fur);
    cairo_set_line_width(cr, hind ? 7 : 5.5);
    cairo_stroke(cr);
    ellipse_path(cr, px + 1.5, py - 1.2, 4.5, 2.6);
    fill_outline(cr, fur, colour("cat_outline"), 1.4);
}

// Builds the path only; draw_cat builds it once to fill and once to clip, so both uses get the
// same shape for the same bob.
void body_path(cairo_t* cr, double bob)
{
    double y = bob;
    cairo_move_to(cr, 22, 48 + y);
    // back: shoulder blades a little raised, head held low
    cairo_curve_to(cr, 26, 38 + y, 44, 40 + y, 54, 41 + y);
    cairo_curve_to(cr, 62, 40 + y, 68, 37 + y, 73, 41 + y);
    cairo_curve_to(cr, 78, 45 + y, 76, 57 + y, 68, 59 + y);
    cairo_curve_to(cr, 56, 62 + y, 40, 61 + y, 30, 59 + y);
    cairo_curve_to(cr, 20, 58 + y, 18, 53 + y, 22, 48 + y);
    cairo_close_path(cr);
}

void tail(cairo_t* cr, double phase, double bob)
{
    // The sway moves only the upper tail; the root follows bob while the tip's y values do not, so
    // the tip keeps its height as the body bobs.
    double sway = 3 * std::sin(2 * PI * phase);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 24, 46 + bob);
    cairo_curve_to(cr, 12, 44 + bob, 6 + sway, 40, 6 + sway, 30);
    cairo_curve_to(cr, 6 + sway, 22, 11 + sway * 1.4, 18, 15 + sway * 1.4, 20);
    set_colour(cr, "cat_outline");
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    set_colour(cr, "cat_fur");
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    // dark rings along the tail
    set_colour(cr, "cat_stripe");
    double dashes[] = {3, 5};
    // A 3 on, 5 off dash over the fur stroke draws the rings. The dash is cleared afterwards
    // because it stays on the context for later strokes.
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void head(cairo_t* cr, double hx, double hy)
{
    // ears first, the head covers their base
    for (double side : {-1.0, 1.0}) {
        double ex = hx + side * 6.5 - 1;
        cairo_move_to(cr, ex - 5, hy - 6);
        cairo_line_to(cr, ex + side * 1.5, hy - 19);
        cairo_line_to(cr, ex + 5, hy - 6);
        cairo_close_path(cr);
        fill_outline(cr, side < 0 ? colour("cat_fur_far") : colour("cat_fur"), colour("cat_outline"), LINE);
        cairo_move_to(cr, ex - 2.5, hy - 8);
        cairo_line_to(cr, ex + side * 1.2, hy - 15);
        cairo_line_to(cr, ex + 2.5, hy - 8);
        cairo_close_path(cr);
        set_colour(cr, "cat_ear");
        cairo_fill(cr);
    }
    // The head circle goes over the ear bases; the muzzle, stripes and eye are drawn on it
    // afterwards.
    ellipse_path(cr, hx, hy, 12, 10.5);
    fill_outline(cr, "cat_fur", "cat_outline", LINE);
    // muzzle
    ellipse_path(cr, hx + 9, hy + 4, 6, 4.5);
    fill_outline(cr, "cat_muzzle", "cat_outline", 1.3);
    // forehead stripes
    set_colour(cr, "cat_stripe");
    cairo_set_line_width(cr, 1.6);
    for (double dx : {-3.0, 0.0, 3.0}) {
        cairo_move_to(cr, hx + dx, hy - 9.5);
        cairo_line_to(cr, hx + dx + 1, hy - 5.5);
    }
    cairo_stroke(cr);
    // narrow hunting eye
    cairo_move_to(cr, hx + 1, hy - 1);
    cairo_curve_to(cr, hx + 3, hy - 4.5, hx + 8, hy - 4.5, hx + 9.5, hy - 2);
    cairo_curve_to(cr, hx + 7.5, hy + 0.8, hx + 3, hy + 0.8, hx + 1, hy - 1);
    cairo_close_path(cr);
    fill_outline(cr, "cat_eye", "cat_outline", 1.2);
    // A narrow vertical pupil inside the eye.
    ellipse_path(cr, hx + 6, hy - 1.8, 0.9, 2.2);
    set_colour(cr, "cat_outline");
    cairo_fill(cr);
    // nose and whiskers
    cairo_move_to(cr, hx + 13.5, hy + 1);
    cairo_line_to(cr, hx + 16, hy + 1.5);
    cairo_line_to(cr, hx + 14.5, hy + 3.5);
    cairo_close_path(cr);
    set_colour(cr, "cat_nose");
    cairo_fill(cr);
    set_colour(cr, "cat_whisker");
    cairo_set_line_width(cr, 0.9);
    for (double dy : {-1.5, 1.0, 3.5}) {
        cairo_move_to(cr, hx + 11, hy + 5);
        cairo_line_to(cr, hx + 24, hy + 5 + dy * 1.6);
    }
    cairo_stroke(cr);
}

}  // namespace

// a is the cycle angle. bob = 0.8 sin 2a gives two bobs per step. The legs are a quarter cycle
// apart: near hind a, near fore a + pi/2, far hind a + pi, far fore a + 3pi/2. At phase 0, for
// example, the near hind paw is fully raised while the far hind paw is planted. Paint order is far
// legs, tail, body, belly and stripes, near legs, head.
void draw_cat(cairo_t* cr, double phase)
{
    cairo_save(cr);
    double a = 2 * PI * phase;
    double bob = 0.8 * std::sin(2 * a);
    ground_shadow(cr, 50, 76, 34, 3.5, 0.35);

    // Walk order: hind, fore on one side, then the other side half a cycle later.
    cat_leg(cr, 62, 54 + bob, a + 1.5 * PI, false, true);
    cat_leg(cr, 30, 54 + bob, a + PI, true, true);
    tail(cr, phase, bob);
    body_path(cr, bob);
    fill_outline(cr, "cat_fur", "cat_outline", LINE);
    // belly and stripes, kept inside the body
    cairo_save(cr);
    body_path(cr, bob);
    cairo_clip(cr);
    ellipse_path(cr, 48, 62 + bob, 26, 6);
    set_colour(cr, "cat_belly");
    cairo_fill(cr);
    set_colour(cr, "cat_stripe");
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double x : {32.0, 41.0, 50.0, 59.0}) {
        cairo_move_to(cr, x, 38 + bob);
        cairo_curve_to(cr, x + 3, 44 + bob, x + 1, 48 + bob, x + 3, 51 + bob);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cat_leg(cr, 66, 54 + bob, a + 0.5 * PI, false, false);
    cat_leg(cr, 32, 54 + bob, a, true, false);
    // The head bobs half as much as the body, plus a sway of its own that is shifted in phase.
    head(cr, 80, 48 + bob * 0.5 + 0.8 * std::sin(a + 1));
    cairo_restore(cr);
}
