// terrain.cpp -- the twelve 100 x 80 ground and obstacle tiles of the three themes
#include "terrain.h"

#include <cmath>
#include <functional>
#include <vector>

#include "bmp_out.h"
#include "paint.h"

namespace {

// W and H are the tile size, 100 x 80. They serve both as drawing coordinates and, cast to int, as
// the canvas size in write_terrain.
constexpr double W = 100, H = 80;

// Draws a detail at (x, y) and at its copies one tile away in every
// direction, so anything crossing an edge comes back in on the other side.
void wrapped(cairo_t* cr, double x, double y, const std::function<void(double, double)>& draw)
{
    // Offsets of -W, 0 and W crossed with -H, 0 and H give nine copies. For example, a blot of
    // radius 5 at x = 98 pokes out to 103; its copy at dx = -W covers -7 to 3, so the overhang
    // reappears at the left edge once draw_tile clips to the tile.
    for (double dx : {-W, 0.0, W})
        for (double dy : {-H, 0.0, H}) {
            cairo_save(cr);
            cairo_translate(cr, dx, dy);
            draw(x, y);
            cairo_restore(cr);
        }
}

// The centre is anywhere in the tile. rx lies between 0.6 x size and size, and ry is 40-70% of rx;
// for size 22, rx falls in 13.2 to 22. Each patch makes four dice draws, in this order.
void soft_patches(cairo_t* cr, Dice& dice, int count, Colour c, double alpha, double size)
{
    for (int i = 0; i < count; i++) {
        double x = dice.range(0, W), y = dice.range(0, H);
        double rx = dice.range(size * 0.6, size), ry = rx * dice.range(0.4, 0.7);
        wrapped(cr, x, y, [&](double px, double py) {
            ellipse_path(cr, px, py, rx, ry);
            set_colour(cr, c, alpha);
            cairo_fill(cr);
        });
    }
}

void grass_ground(cairo_t* cr)
{
    // The seed is fixed, and every dice draw below depends on the ones before it. Adding or
    // removing a draw anywhere in this function moves every later patch, tuft and flower.
    Dice dice(11);
    set_colour(cr, "grass_base");
    cairo_paint(cr);
    soft_patches(cr, dice, 7, colour("grass_light"), 0.22, 22);
    soft_patches(cr, dice, 6, colour("grass_dark"), 0.2, 18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.3);
    // There are 70 tufts of three blades, all leaning by the same amount. Every third tuft, 24 of
    // the 70, is light, and the rest are dark.
    for (int i = 0; i < 70; i++) {
        double x = dice.range(0, W), y = dice.range(0, H), lean = dice.range(-1.5, 1.5);
        Colour c = i % 3 == 0 ? colour("grass_light") : colour("grass_dark");
        wrapped(cr, x, y, [&](double px, double py) {
            cairo_move_to(cr, px - 2, py);
            cairo_line_to(cr, px - 3 + lean, py - 4);
            cairo_move_to(cr, px, py);
            cairo_line_to(cr, px + lean, py - 5);
            cairo_move_to(cr, px + 2, py);
            cairo_line_to(cr, px + 3 + lean, py - 4);
            set_colour(cr, c);
            cairo_stroke(cr);
        });
    }
    // Four five-petal flowers alternate yellow and red. Their petals sit on a ring of radius 1.8
    // around a small centre dot.
    for (int i = 0; i < 4; i++) {
        double x = dice.range(0, W), y = dice.range(0, H);
        Colour petal = i % 2 == 0 ? colour("flower_yellow") : colour("flower_red");
        wrapped(cr, x, y, [&](double px, double py) {
            for (int k = 0; k < 5; k++) {
                double a = k * 2 * PI / 5;
                cairo_arc(cr, px + 1.8 * std::cos(a), py + 1.8 * std::sin(a), 1.3, 0, 2 * PI);
                set_colour(cr, petal);
                cairo_fill(cr);
            }
            cairo_arc(cr, px, py, 1, 0, 2 * PI);
            set_colour(cr, "flower_centre");
            cairo_fill(cr);
        });
    }
}

// Snow ground has its own fixed seed and follows the grass pattern: paint the base, then two
// layers of soft patches, then small details.
void snow_ground(cairo_t* cr)
{
    Dice dice(23);
    set_colour(cr, "snow_base");
    cairo_paint(cr);
    soft_patches(cr, dice, 6, colour("snow_shade"), 0.35, 24);
    soft_patches(cr, dice, 5, colour("snow_sparkle"), 0.5, 14);
    // little drift ridges and glints
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Drift ridges are low arches 2w wide, with w between 6 and 12, peaking about 2.5 above their
    // ends.
    for (int i = 0; i < 10; i++) {
        double x = dice.range(0, W), y = dice.range(0, H), w = dice.range(6, 12);
        wrapped(cr, x, y, [&](double px, double py) {
            cairo_move_to(cr, px - w, py);
            cairo_curve_to(cr, px - w / 2, py - 2.5, px + w / 2, py - 2.5, px + w, py);
            set_colour(cr, "snow_shade");
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        });
    }
    // 14 glints are drawn as 1.5-pixel squares.
    for (int i = 0; i < 14; i++) {
        double x = dice.range(0, W), y = dice.range(0, H);
        wrapped(cr, x, y, [&](double px, double py) {
            cairo_rectangle(cr, px, py, 1.5, 1.5);
            set_colour(cr, "snow_sparkle");
            cairo_fill(cr);
        });
    }
}

// Sand ground uses a lighter layer of patches only, then ripples and pebbles.
void sand_ground(cairo_t* cr)
{
    Dice dice(37);
    set_colour(cr, "sand_base");
    cairo_paint(cr);
    soft_patches(cr, dice, 6, colour("sand_light"), 0.35, 24);
    // wind ripples: gentle waves that repeat across the tile edge
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each ripple is an S-curve: its control points sit 3 above and then 3 below the line, over a
    // span of 2w with w between 14 and 26.
    for (int i = 0; i < 7; i++) {
        double x = dice.range(0, W), y = dice.range(0, H), w = dice.range(14, 26);
        wrapped(cr, x, y, [&](double px, double py) {
            cairo_move_to(cr, px - w, py);
            cairo_curve_to(cr, px - w / 3, py - 3, px + w / 3, py + 3, px + w, py);
            set_colour(cr, "sand_dark", 0.7);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        });
    }
    // There are 16 pebbles of radius 0.7 to 1.5.
    for (int i = 0; i < 16; i++) {
        double x = dice.range(0, W), y = dice.range(0, H), r = dice.range(0.7, 1.5);
        wrapped(cr, x, y, [&](double px, double py) {
            cairo_arc(cr, px, py, r, 0, 2 * PI);
            set_colour(cr, "pebble");
            cairo_fill(cr);
        });
    }
}

// This picks the plain ground for a theme. rocks draws it first, under the boulders.
void ground(cairo_t* cr, Theme theme)
{
    switch (theme) {
    case Theme::Grass:
        grass_ground(cr);
        break;
    case Theme::Snow:
        snow_ground(cr);
        break;
    case Theme::Desert:
        sand_ground(cr);
        break;
    }
}

// Open water (pond, oasis): only its own kind of surface, so a lake of many
// cells reads as one. Long level ripples and sun glints set it apart from the
// busy ground even without any blue.
void water(cairo_t* cr, const std::string& prefix, unsigned seed)
{
    // prefix selects the colour family, so "oasis" reads oasis_base, oasis_dark, oasis_mid and
    // oasis_light.
    Dice dice(seed);
    set_colour(cr, prefix + "_base");
    cairo_paint(cr);
    soft_patches(cr, dice, 5, colour(prefix + "_dark"), 0.4, 30);
    // ripples: waves whose period divides the tile width, so they run on across tiles
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int band = 0; band < 4; band++) {
        double y0 = 10 + band * 20, phase = band * 1.7;
        cairo_move_to(cr, 0, y0 + 2.5 * std::sin(phase));
        for (double x = 1; x <= W; x += 1)
            cairo_line_to(cr, x, y0 + 2.5 * std::sin(2 * PI * x / 50 + phase));
        set_colour(cr, prefix + "_dark", 0.55);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, y0 + 3 + 2.5 * std::sin(phase));
        for (double x = 1; x <= W; x += 1)
            cairo_line_to(cr, x, y0 + 3 + 2.5 * std::sin(2 * PI * x / 50 + phase));
        set_colour(cr, prefix + "_mid", 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Each of 8 glints is a long thin ellipse plus a smaller one 0.9 x l to the right and 3 lower.
    // The second fill reuses the light source set for the first.
    for (int i = 0; i < 8; i++) {
        double x = dice.range(0, W), y = dice.range(0, H), l = dice.range(5, 11);
        wrapped(cr, x, y, [&](double px, double py) {
            ellipse_path(cr, px, py, l, 1.3);
            set_colour(cr, prefix + "_light");
            cairo_fill(cr);
            ellipse_path(cr, px + l * 0.9, py + 3, l * 0.35, 0.9);
            cairo_fill(cr);
        });
    }
}

void ice(cairo_t* cr)
{
    // Ice stands in for the water tile in the snow theme, with its own seed.
    Dice dice(41);
    set_colour(cr, "ice_base");
    cairo_paint(cr);
    soft_patches(cr, dice, 5, colour("ice_dark"), 0.35, 26);
    // long diagonal glints
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Glints run from lower left to upper right with slope 0.6, each l long on either side of its
    // centre. A shorter, thinner parallel stroke sits 3 right and 3 down at 40% of the length.
    for (int i = 0; i < 5; i++) {
        double x = dice.range(0, W), y = dice.range(0, H), l = dice.range(8, 16);
        wrapped(cr, x, y, [&](double px, double py) {
            cairo_move_to(cr, px - l, py + l * 0.6);
            cairo_line_to(cr, px + l, py - l * 0.6);
            set_colour(cr, "ice_light");
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
            cairo_move_to(cr, px - l * 0.4 + 3, py + l * 0.24 + 3);
            cairo_line_to(cr, px + l * 0.4 + 3, py - l * 0.24 + 3);
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
        });
    }
    // a few branching cracks
    for (int i = 0; i < 3; i++) {
        // Each crack is four 5-long segments that zigzag, even k turning by -0.4 and odd k by +0.5
        // from angle a. A 6-long branch at a + 1.3 starts 5 units out along a.
        double x = dice.range(0, W), y = dice.range(0, H);
        double a = dice.range(0, 2 * PI);
        wrapped(cr, x, y, [&](double px, double py) {
            cairo_move_to(cr, px, py);
            double cx = px, cy = py;
            for (int k = 0; k < 4; k++) {
                cx += 5 * std::cos(a + (k % 2 ? 0.5 : -0.4));
                cy += 5 * std::sin(a + (k % 2 ? 0.5 : -0.4));
                cairo_line_to(cr, cx, cy);
            }
            cairo_move_to(cr, px + 5 * std::cos(a), py + 5 * std::sin(a));
            cairo_line_to(cr, px + 5 * std::cos(a) + 6 * std::cos(a + 1.3), py + 5 * std::sin(a) + 6 * std::sin(a + 1.3));
            set_colour(cr, "ice_crack");
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        });
    }
}

void lily_pads(cairo_t* cr)
{
    // The pads are drawn after the oasis water by draw_tile, so they sit on top of it.
    Dice dice(53);
    for (int i = 0; i < 3; i++) {
        double x = dice.range(0, W), y = dice.range(0, H), r = dice.range(5, 8), a = dice.range(0, 2 * PI);
        wrapped(cr, x, y, [&](double px, double py) {
            cairo_move_to(cr, px, py);
            // The arc runs from a + 0.5 round to a + 2π - 0.1 and closes through the centre,
            // leaving a 0.6-radian notch cut out of each pad.
            cairo_arc(cr, px, py, r, a + 0.5, a + 2 * PI - 0.1);
            cairo_close_path(cr);
            fill_outline(cr, "lily", "lily_dark", 1.2);
        });
    }
}

// An irregular rounded lump through points on a wobbly ring.
void lump_path(cairo_t* cr, double cx, double cy, double rx, double ry, Dice& dice)
{
    // Seven ring points are used, each taking two dice draws. Every call therefore uses fourteen
    // draws, and a copied Dice replays the same shape.
    constexpr int N = 7;
    double px[N], py[N];
    for (int i = 0; i < N; i++) {
        // The angle is jittered by up to 0.2 and the radius scaled by 0.85 to 1.1. Any point lower
        // than 0.55 ry below the centre is moved to 0.75 ry. With ry = 18, that means points past
        // 9.9 below are moved to 13.5, flattening the base.
        double a = i * 2 * PI / N + dice.range(-0.2, 0.2);
        double k = dice.range(0.85, 1.1);
        px[i] = cx + rx * k * std::cos(a);
        py[i] = cy + ry * k * std::sin(a);
        if (py[i] > cy + ry * 0.55)
            py[i] = cy + ry * 0.75;  // flat underside where it sits on the ground
    }
    // smooth closed curve through the midpoints, the ring points as controls
    cairo_new_sub_path(cr);
    // The curve starts at the midpoint between the last and first ring points. Each curve then
    // uses its ring point as both controls and ends at the next midpoint, so the outline passes
    // through the midpoints and is only pulled toward the ring points.
    cairo_move_to(cr, (px[N - 1] + px[0]) / 2, (py[N - 1] + py[0]) / 2);
    for (int i = 0; i < N; i++) {
        int j = (i + 1) % N;
        double mx = (px[i] + px[j]) / 2, my = (py[i] + py[j]) / 2;
        cairo_curve_to(cr, px[i], py[i], px[i], py[i], mx, my);
    }
    cairo_close_path(cr);
}

struct RockColours {
    // These hold colour names looked up through colour(), for fill shades and the outline.
    std::string light, mid, dark, line;
};

void boulder(cairo_t* cr, double cx, double cy, double rx, double ry, Dice& dice, const RockColours& c,
             bool snow_cap, bool strata)
{
    // The shadow is drawn before the rock, a little right of the rock and at its base.
    ground_shadow(cr, cx + 3, cy + ry * 0.7, rx * 1.05, ry * 0.3, 0.3);
    // The copy is taken before lump_path consumes dice, so the outline path below can follow the
    // same shape as the fill.
    Dice shape = dice;
    lump_path(cr, cx, cy, rx, ry, dice);
    // The linear gradient runs from light at the upper left through mid to dark at the lower
    // right.
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - rx, cy - ry, cx + rx * 0.6, cy + ry);
    Colour l = colour(c.light), m = colour(c.mid), d = colour(c.dark);
    cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, m.r, m.g, m.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    // fill_preserve keeps the lump path so cairo_clip can use it. Strata, crack and snow cap then
    // stay inside the rock.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);

    cairo_save(cr);
    cairo_clip(cr);
    if (strata) {
        set_colour(cr, c.dark, 0.5);
        cairo_set_line_width(cr, 1.5);
        // k takes -0.5, -0.15, 0.2 and 0.55, giving four wavy bands. The next step, 0.9, passes
        // the 0.6 limit.
        for (double k = -0.5; k <= 0.6; k += 0.35) {
            cairo_move_to(cr, cx - rx, cy + ry * k);
            cairo_curve_to(cr, cx - rx / 3, cy + ry * k - 2, cx + rx / 3, cy + ry * k + 2, cx + rx, cy + ry * k);
        }
        cairo_stroke(cr);
    } else {
        // a crack and a facet edge
        set_colour(cr, c.dark);
        cairo_set_line_width(cr, 1.3);
        cairo_move_to(cr, cx + rx * 0.1, cy - ry * 0.9);
        cairo_line_to(cr, cx + rx * 0.2, cy - ry * 0.3);
        cairo_line_to(cr, cx + rx * 0.05, cy + ry * 0.1);
        cairo_stroke(cr);
        set_colour(cr, c.light);
        cairo_move_to(cr, cx - rx * 0.6, cy - ry * 0.2);
        cairo_curve_to(cr, cx - rx * 0.5, cy - ry * 0.6, cx - rx * 0.2, cy - ry * 0.8, cx, cy - ry * 0.75);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    if (snow_cap) {
        // The cap has a wavy lower edge and reaches up to 1.5 ry above the centre. The clip trims
        // it to the rock's top.
        cairo_move_to(cr, cx - rx * 1.2, cy - ry * 0.1);
        cairo_curve_to(cr, cx - rx * 0.6, cy - ry * 0.35, cx - rx * 0.3, cy + ry * 0.05, cx, cy - ry * 0.2);
        cairo_curve_to(cr, cx + rx * 0.3, cy - ry * 0.4, cx + rx * 0.7, cy - ry * 0.05, cx + rx * 1.2, cy - ry * 0.3);
        cairo_line_to(cr, cx + rx * 1.2, cy - ry * 1.5);
        cairo_line_to(cr, cx - rx * 1.2, cy - ry * 1.5);
        cairo_close_path(cr);
        set_colour(cr, "snow_sparkle");
        cairo_fill(cr);
    }
    // Restoring here drops the clip and the consumed path. The shape is then rebuilt from the
    // copied dice so the outline is stroked around the whole rock.
    cairo_restore(cr);
    lump_path(cr, cx, cy, rx, ry, shape);
    set_colour(cr, c.line);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

void rocks(cairo_t* cr, Theme theme)
{
    ground(cr, theme);
    // Each theme has its own seed. The same dice is shared by all four boulders, so each takes the
    // next fourteen draws and gets a different shape.
    Dice dice(theme == Theme::Grass ? 61 : theme == Theme::Snow ? 67 : 71);
    RockColours c = theme == Theme::Grass  ? RockColours{"rock_light", "rock_mid", "rock_dark", "rock_outline"}
                    : theme == Theme::Snow ? RockColours{"snowrock_light", "snowrock_mid", "snowrock_dark", "rock_outline"}
                                           : RockColours{"sandstone_light", "sandstone_mid", "sandstone_dark", "sandstone_outline"};
    // Only snow rocks get a cap and only desert rocks get strata. Grass rocks fall to the
    // crack-and-facet branch.
    bool cap = theme == Theme::Snow, strata = theme == Theme::Desert;
    // Later boulders are painted over earlier ones: the large one at (38, 44) overlaps the first,
    // and the two small ones come last.
    boulder(cr, 66, 52, 22, 18, dice, c, cap, strata);
    boulder(cr, 38, 44, 28, 24, dice, c, cap, strata);
    boulder(cr, 22, 66, 11, 8, dice, c, cap, strata);
    boulder(cr, 78, 70, 8, 6, dice, c, cap, strata);
}

// A round leafy tree seen from above and a little in front: the canopy hides most of the trunk.
void tree(cairo_t* cr)
{
    grass_ground(cr);
    // Ground, shadow, trunk and root strokes come first, so the crown drawn afterwards covers the
    // top of the trunk.
    ground_shadow(cr, 54, 66, 38, 12, 0.35);
    rounded_rect_path(cr, 44, 46, 12, 26, 4);
    fill_outline(cr, "trunk", "tree_outline", 1.8);
    cairo_move_to(cr, 44, 72);
    cairo_curve_to(cr, 40, 74, 38, 75, 36, 75);
    cairo_move_to(cr, 56, 72);
    cairo_curve_to(cr, 60, 74, 62, 75, 64, 75);
    set_colour(cr, "tree_outline");
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double blobs[][3] = {{50, 30, 22}, {30, 36, 15}, {70, 36, 15}, {38, 18, 15}, {62, 18, 15}, {50, 46, 14}};
    // outline of the whole crown first, then the leaves over it
    for (auto& b : blobs)
        cairo_new_sub_path(cr), cairo_arc(cr, b[0], b[1], b[2] + 1.8, 0, 2 * PI);
    // The blobs are filled 1.8 larger in the outline colour, then refilled at true size. What is
    // left is a 1.8-wide rim around the whole crown, with no lines where blobs overlap.
    set_colour(cr, "tree_outline");
    cairo_fill(cr);
    for (auto& b : blobs)
        cairo_new_sub_path(cr), cairo_arc(cr, b[0], b[1], b[2], 0, 2 * PI);
    set_colour(cr, "tree_canopy");
    cairo_fill(cr);
    cairo_save(cr);
    for (auto& b : blobs)
        cairo_new_sub_path(cr), cairo_arc(cr, b[0], b[1], b[2], 0, 2 * PI);
    // The canopy is clipped so the shading, highlights and leaf marks stay inside the crown.
    cairo_clip(cr);
    // shade at the lower right, light at the upper left of every clump
    for (auto& b : blobs) {
        cairo_arc(cr, b[0] + b[2] * 0.35, b[1] + b[2] * 0.35, b[2] * 0.75, 0, 2 * PI);
        set_colour(cr, "tree_canopy_dark", 0.6);
        cairo_fill(cr);
    }
    for (auto& b : blobs) {
        cairo_arc(cr, b[0] - b[2] * 0.3, b[1] - b[2] * 0.3, b[2] * 0.45, 0, 2 * PI);
        set_colour(cr, "tree_canopy_light", 0.7);
        cairo_fill(cr);
    }
    Dice dice(79);
    set_colour(cr, "tree_canopy_dark");
    // There are 24 small leaf curls within x 15 to 85 and y 5 to 58, cut to the crown by the clip.
    for (int i = 0; i < 24; i++) {
        double x = dice.range(15, 85), y = dice.range(5, 58);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 2, y - 2, x + 4, y - 1, x + 4, y + 1);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void igloo(cairo_t* cr)
{
    snow_ground(cr);
    ground_shadow(cr, 52, 68, 40, 8, 0.3);
    // The dome path is used twice: once filled and clipped, then again after the restore for the
    // outline. Its close_path runs along the base from (88, 68) back to (12, 68).
    auto dome = [&] {
        cairo_move_to(cr, 12, 68);
        cairo_curve_to(cr, 12, 24, 32, 10, 50, 10);
        cairo_curve_to(cr, 68, 10, 88, 24, 88, 68);
        cairo_close_path(cr);
    };
    dome();
    // The gradient stays at the block colour out to 0.6, then shades toward the rim. Its inner
    // circle sits at the upper left, at (38, 24).
    cairo_pattern_t* p = cairo_pattern_create_radial(38, 24, 4, 50, 40, 50);
    Colour lite = colour("igloo_block"), shade = colour("igloo_shade");
    cairo_pattern_add_color_stop_rgb(p, 0, lite.r, lite.g, lite.b);
    cairo_pattern_add_color_stop_rgb(p, 0.6, lite.r, lite.g, lite.b);
    cairo_pattern_add_color_stop_rgb(p, 1, shade.r, shade.g, shade.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    // block courses and staggered joints
    cairo_save(cr);
    cairo_clip(cr);
    set_colour(cr, "igloo_line");
    cairo_set_line_width(cr, 1.3);
    const double courses[] = {58, 47, 36, 26, 18};
    // Course lines span the whole width and bow upward in the middle; the dome clip trims them.
    for (double y : courses) {
        cairo_move_to(cr, 0, y + 2);
        cairo_curve_to(cr, 30, y - 2, 70, y - 2, 100, y + 2);
    }
    cairo_stroke(cr);
    double prev = 68;
    int row = 0;
    for (double y : courses) {
        // Joints are staggered: course 0 starts at x = 18 and course 1 at 8, both stepping by 20.
        // Each joint runs from the previous course up to this one, its top shifted by (x - 50) x
        // 0.08; at x = 18 that is -2.56.
        for (double x = (row % 2 ? 8 : 18); x < 95; x += 20) {
            cairo_move_to(cr, x, prev);
            cairo_line_to(cr, x + (x - 50) * 0.08, y + 1);
        }
        prev = y;
        row++;
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    dome();
    set_colour(cr, "igloo_outline");
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // entrance tunnel
    cairo_move_to(cr, 36, 72);
    cairo_line_to(cr, 36, 58);
    cairo_curve_to(cr, 36, 46, 64, 46, 64, 58);
    cairo_line_to(cr, 64, 72);
    cairo_close_path(cr);
    fill_outline(cr, "igloo_block", "igloo_outline", 2);
    cairo_move_to(cr, 42, 72);
    cairo_line_to(cr, 42, 61);
    cairo_curve_to(cr, 42, 53, 58, 53, 58, 61);
    cairo_line_to(cr, 58, 72);
    cairo_close_path(cr);
    set_colour(cr, "igloo_door");
    cairo_fill(cr);
}

// A round barrel cactus, to fill out the cell beside the tall one.
void barrel_cactus(cairo_t* cr, double cx, double cy, double r)
{
    ground_shadow(cr, cx + 3, cy + r * 0.8, r * 1.1, r * 0.3, 0.35);
    // The body is an ellipse 0.85 as tall as wide, with three ribs that bow out by half again
    // their offset.
    ellipse_path(cr, cx, cy, r, r * 0.85);
    fill_outline(cr, "cactus", "cactus_outline", 1.8);
    set_colour(cr, "cactus_dark");
    cairo_set_line_width(cr, 1.1);
    for (double k : {-0.5, 0.0, 0.5}) {
        cairo_move_to(cr, cx + k * r, cy - r * 0.8);
        cairo_curve_to(cr, cx + k * r * 1.5, cy - r * 0.3, cx + k * r * 1.5, cy + r * 0.3, cx + k * r, cy + r * 0.8);
    }
    cairo_stroke(cr);
    ellipse_path(cr, cx - r * 0.35, cy - r * 0.35, r * 0.25, r * 0.18);
    set_colour(cr, "cactus_light", 0.8);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy - r * 0.8, 2.2, 0, 2 * PI);
    set_colour(cr, "cactus_flower");
    cairo_fill(cr);
}

void cactus(cairo_t* cr)
{
    sand_ground(cr);
    // Both barrel cacti are drawn before the tall cactus, one at each side of the cell.
    barrel_cactus(cr, 18, 64, 10);
    barrel_cactus(cr, 86, 68, 7);
    ground_shadow(cr, 58, 71, 28, 6, 0.35);
    auto body = [&] {
        // The trunk and both arms are separate sub-paths of one path. The right arm's top uses
        // arc_negative so its cap bulges upward like the left one.
        rounded_rect_path(cr, 41, 8, 18, 66, 9);
        // left arm: out then up
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 42, 46);
        cairo_line_to(cr, 30, 46);
        cairo_curve_to(cr, 25, 46, 23, 43, 23, 38);
        cairo_line_to(cr, 23, 26);
        cairo_arc(cr, 28.5, 26, 5.5, PI, 2 * PI);
        cairo_line_to(cr, 34, 38);
        cairo_line_to(cr, 42, 38);
        cairo_close_path(cr);
        // right arm, higher
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 58, 36);
        cairo_line_to(cr, 69, 36);
        cairo_curve_to(cr, 74, 36, 77, 33, 77, 28);
        cairo_line_to(cr, 77, 18);
        cairo_arc_negative(cr, 71.5, 18, 5.5, 0, PI);
        cairo_line_to(cr, 66, 28);
        cairo_line_to(cr, 58, 28);
        cairo_close_path(cr);
    };
    body();
    set_colour(cr, "cactus_outline");
    cairo_set_line_width(cr, 3.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The 3.6 stroke goes down first and the same path is then filled over it. The fill hides the
    // inner half, leaving a 1.8 outline, and also covers the edges where the arms overlap the
    // trunk.
    cairo_stroke(cr);
    body();
    // The horizontal gradient runs light on the left, through the base colour, to dark on the
    // right across x 20 to 80.
    cairo_pattern_t* p = cairo_pattern_create_linear(20, 0, 80, 0);
    Colour l = colour("cactus_light"), m = colour("cactus"), d = colour("cactus_dark");
    cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, m.r, m.g, m.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // ribs and spines
    set_colour(cr, "cactus_dark");
    cairo_set_line_width(cr, 1.3);
    for (double x : {46.0, 50.0, 54.0}) {
        cairo_move_to(cr, x, 13);
        cairo_line_to(cr, x, 72);
    }
    cairo_move_to(cr, 28.5, 25);
    cairo_line_to(cr, 28.5, 42);
    cairo_move_to(cr, 71.5, 17);
    cairo_line_to(cr, 71.5, 32);
    cairo_stroke(cr);
    set_colour(cr, "cactus_spine");
    cairo_set_line_width(cr, 0.9);
    Dice dice(83);
    // There are 26 spines on the trunk, each pointing outward: left of x = 50 they slant left,
    // otherwise right.
    for (int i = 0; i < 26; i++) {
        double x = dice.range(42, 58), y = dice.range(14, 70);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + (x < 50 ? -2.5 : 2.5), y - 1.5);
    }
    cairo_stroke(cr);
    // a flower on top
    for (int k = 0; k < 5; k++) {
        double a = k * 2 * PI / 5 - PI / 2;
        cairo_arc(cr, 50 + 3 * std::cos(a), 9 + 3 * std::sin(a), 2.4, 0, 2 * PI);
        set_colour(cr, "cactus_flower");
        cairo_fill(cr);
    }
    cairo_arc(cr, 50, 9, 1.6, 0, 2 * PI);
    set_colour(cr, "flower_yellow");
    cairo_fill(cr);
}

}  // namespace

std::string theme_name(Theme theme)
{
    // Any theme other than Grass or Snow is named "desert".
    return theme == Theme::Grass ? "grass" : theme == Theme::Snow ? "snow" : "desert";
}

std::string tile_file(Theme theme, Tile tile)
{
    // Rows are listed grass, snow, desert and columns ground, water, rocks, tree. The enums'
    // integer values must follow that order, from 0, for the lookup to land on the right name.
    static const char* NAMES[3][4] = {
        {"grass.xqd", "water.xqd", "rocks.xqd", "trees.xqd"},
        {"snow.xqd", "ice.xqd", "snow-rocks.xqd", "igloo.xqd"},
        {"sand.xqd", "oasis.xqd", "desert-rocks.xqd", "cactus.xqd"},
    };
    return NAMES[(int)theme][(int)tile];
}

void draw_tile(cairo_t* cr, Theme theme, Tile tile)
{
    // Everything is clipped to the tile rectangle, so the copies that wrapped draws outside the
    // tile fall away. The save and restore keep the clip from reaching the caller.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_clip(cr);
    switch (tile) {
    case Tile::Ground:
        ground(cr, theme);
        break;
    case Tile::Water:
        // The water slot depends on the theme: grass gets water, snow gets ice, and desert gets
        // oasis water with lily pads.
        if (theme == Theme::Grass)
            water(cr, "water", 43);
        else if (theme == Theme::Snow)
            ice(cr);
        else {
            water(cr, "oasis", 47);
            lily_pads(cr);
        }
        break;
    case Tile::Rocks:
        rocks(cr, theme);
        break;
    case Tile::Tree:
        // The tree slot also varies by theme: a tree for grass, an igloo for snow and a cactus for
        // desert.
        if (theme == Theme::Grass)
            tree(cr);
        else if (theme == Theme::Snow)
            igloo(cr);
        else
            cactus(cr);
        break;
    }
    cairo_restore(cr);
}

std::vector<std::string> terrain_files()
{
    std::vector<std::string> files;
    // This yields twelve paths in the same theme-then-tile order and naming that write_terrain
    // uses.
    for (Theme theme : {Theme::Grass, Theme::Snow, Theme::Desert})
        for (Tile tile : {Tile::Ground, Tile::Water, Tile::Rocks, Tile::Tree})
            files.push_back("sprites/" + theme_name(theme) + "/" + tile_file(theme, tile));
    return files;
}

void write_terrain(const std::string& data_dir)
{
    for (Theme theme : {Theme::Grass, Theme::Snow, Theme::Desert})
        for (Tile tile : {Tile::Ground, Tile::Water, Tile::Rocks, Tile::Tree}) {
            // The canvas is RGB24, so tiles carry no transparency, unlike sprite frames, which are
            // written with a mask.
            Canvas c((int)W, (int)H, CAIRO_FORMAT_RGB24);
            draw_tile(c.cr, theme, tile);
            write_bmp(c.surface, data_dir + "/sprites/" + theme_name(theme) + "/" + tile_file(theme, tile));
        }
}
