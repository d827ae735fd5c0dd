// hero.cpp -- Qo, the walking hero, drawn in one 100 x 80 cell
#include "hero.h"

#include <algorithm>
#include <cmath>

#include "paint.h"

namespace {

constexpr double LINE = 1.6;       // outline width
constexpr double FOOT_Y = 74;      // where planted boots rest
// Body landmark y values in the 100 x 80 cell, shared by all three views.
constexpr double HIP_Y = 56;
constexpr double SHOULDER_Y = 40;
constexpr double HEAD_Y = 21;
constexpr double HEAD_R = 14;

Colour outline() { return colour("hero_outline"); }

void boot(cairo_t* cr, double x, double y, double rx, double ry)
{
    ellipse_path(cr, x, y, rx, ry);
    fill_outline(cr, colour("hero_boots"), outline(), LINE);
}

// A little wicker basket with one egg peeking out, hanging from (x, y).
void basket(cairo_t* cr, double x, double y, double size)
{
    // Line widths are set under the scale, so size enlarges the strokes as well. The egg goes in
    // before the basket body so the body covers its lower half. The handle is the upper half
    // circle over y 6.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size, size);
    // handle
    cairo_arc(cr, 0, 6, 6, PI, 2 * PI);
    set_colour(cr, "hero_outline");
    cairo_set_line_width(cr, 3.2);
    cairo_stroke_preserve(cr);
    set_colour(cr, "basket");
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // egg
    ellipse_path(cr, 1.5, 5, 3.6, 4.4);
    fill_outline(cr, "egg_shell", "hero_outline", 1.2);
    // body
    cairo_move_to(cr, -8, 6);
    cairo_line_to(cr, 8, 6);
    cairo_line_to(cr, 6, 14);
    cairo_line_to(cr, -6, 14);
    cairo_close_path(cr);
    fill_outline(cr, "basket", "hero_outline", 1.4);
    set_colour(cr, "basket_dark");
    cairo_set_line_width(cr, 1);
    for (double wy : {8.7, 11.4}) {
        cairo_move_to(cr, -7.3, wy);
        cairo_line_to(cr, 7.3, wy);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void hand(cairo_t* cr, double x, double y)
{
    // new_path keeps the circle from being joined by a line to an earlier current point.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 3.4, 0, 2 * PI);
    fill_outline(cr, colour("hero_skin"), outline(), LINE);
}

void arm(cairo_t* cr, double sx, double sy, double hx, double hy, bool far)
{
    Colour sleeve = far ? colour("hero_shirt_dark") : colour("hero_shirt");
    // The hand is drawn after the sleeve so it covers the sleeve's end.
    limb(cr, sx, sy, hx, hy, 6, sleeve, outline());
    hand(cr, hx, hy);
}

// Fills the shirt, then clips to the same rounded shape and paints the trousers (the bottom 7 px)
// and the belt (2.5 px above them). Those fills cover the inner half of the first outline, so the
// outline is stroked again. With y 36 and h 23, the trousers cover 52..59 and the belt 50..52.5.
void torso(cairo_t* cr, double x, double y, double w, double h)
{
    rounded_rect_path(cr, x, y, w, h, 7);
    fill_outline(cr, colour("hero_shirt"), outline(), LINE);
    // trousers top and a belt across the hips
    cairo_save(cr);
    rounded_rect_path(cr, x, y, w, h, 7);
    cairo_clip(cr);
    cairo_rectangle(cr, x, y + h - 7, w, 7);
    set_colour(cr, "hero_trousers");
    cairo_fill(cr);
    cairo_rectangle(cr, x, y + h - 9, w, 2.5);
    set_colour(cr, "hero_belt");
    cairo_fill(cr);
    cairo_restore(cr);
    rounded_rect_path(cr, x, y, w, h, 7);
    set_colour(cr, outline());
    cairo_set_line_width(cr, LINE);
    cairo_stroke(cr);
}

void leg(cairo_t* cr, double hx, double hy, double fx, double fy, bool far)
{
    // A far leg is darkened to 75%. The leg ends 2 px above the foot point so the boot covers its
    // end.
    Colour cloth = far ? scale(colour("hero_trousers"), 0.75) : colour("hero_trousers");
    limb(cr, hx, hy, fx, fy - 2, 7, cloth, outline());
}

// Cap dome with a brim: `brim` -1 points left, 1 right, 0 towards the viewer,
// 2 away from the viewer (brim hidden behind the head).
void cap(cairo_t* cr, double cx, double cy, int brim)
{
    // Every brim gets the top button, half a pixel below the dome's top edge.
    double top = cy - HEAD_R - 1;
    // Facing the viewer, the dome is drawn first and then a wide flat oval brim that covers its
    // lower edge.
    if (brim == 0) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy - 3, HEAD_R + 1, PI, 2 * PI);
        cairo_close_path(cr);
        fill_outline(cr, "hero_cap", "hero_outline", LINE);
        ellipse_path(cr, cx, cy - 3, HEAD_R + 3, 4.5);
        fill_outline(cr, "hero_cap_dark", "hero_outline", LINE);
    } else if (brim == 2) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy - 2, HEAD_R + 1, PI, 2 * PI);
        cairo_close_path(cr);
        fill_outline(cr, "hero_cap", "hero_outline", LINE);
        rounded_rect_path(cr, cx - 5, cy - 5, 10, 4, 1.5);
        fill_outline(cr, "hero_cap_dark", "hero_outline", 1.2);
    } else {
        double d = brim;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + d * 4, cy - 4);
        cairo_curve_to(cr, cx + d * 14, cy - 6, cx + d * 20, cy - 5, cx + d * 21, cy - 3);
        cairo_curve_to(cr, cx + d * 20, cy - 1, cx + d * 10, cy - 1, cx + d * 4, cy - 1);
        cairo_close_path(cr);
        fill_outline(cr, "hero_cap_dark", "hero_outline", LINE);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy - 2, HEAD_R + 1, PI, 2 * PI);
        cairo_close_path(cr);
        fill_outline(cr, "hero_cap", "hero_outline", LINE);
    }
    // button on top
    cairo_new_path(cr);
    cairo_arc(cr, cx, top + 0.5, 2, 0, 2 * PI);
    fill_outline(cr, "hero_cap_dark", "hero_outline", 1.2);
}

void head_base(cairo_t* cr, double cx, double cy)
{
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, HEAD_R, 0, 2 * PI);
    fill_outline(cr, colour("hero_skin"), outline(), LINE);
}

void ear(cairo_t* cr, double x, double y)
{
    ellipse_path(cr, x, y, 3, 4);
    fill_outline(cr, colour("hero_skin"), outline(), LINE);
}

void eye(cairo_t* cr, double x, double y)
{
    ellipse_path(cr, x, y, 2, 2.8);
    set_colour(cr, "hero_eye");
    cairo_fill(cr);
    cairo_arc(cr, x + 0.7, y - 1, 0.8, 0, 2 * PI);
    set_colour(cr, "hero_eye_glint");
    cairo_fill(cr);
}

void cheek(cairo_t* cr, double x, double y)
{
    ellipse_path(cr, x, y, 3, 2);
    set_colour(cr, "hero_cheek", 0.7);
    cairo_fill(cr);
}

void hair_tufts(cairo_t* cr, double cx, double cy, double from, double to)
{
    // a fringe of short curls sticking out below the cap
    set_colour(cr, "hero_hair");
    // Draws five curls from `from` to `to` inclusive; the 1e-6 tolerance keeps rounding from
    // dropping the last curl. Positions lie on an ellipse flattened by 0.6. The front view uses
    // 0.05..0.2 pi for the right side and 0.8..0.95 pi for the left.
    for (double a = from; a <= to + 1e-6; a += (to - from) / 4) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + (HEAD_R - 1) * std::cos(a), cy - 3 + (HEAD_R - 3) * std::sin(a) * 0.6, 3.5, 0, 2 * PI);
        cairo_fill(cr);
    }
}

// s = sin(2 pi phase) runs -1..1. The body rises by 1.5 |s|. lift_left uses only positive s and
// lift_right only negative s, so one foot at most is off the ground. A lifted boot rises 7 px and
// grows as it comes towards the viewer. For example, s = 1 puts the left boot at y 67 with radii 7
// x 5.1, while the right stays at 74 with radii 6 x 3.6.
void draw_front(cairo_t* cr, double s)
{
    double bob = -1.5 * std::fabs(s);
    double lift_left = std::max(0.0, s), lift_right = std::max(0.0, -s);
    ground_shadow(cr, 50, 76, 17, 3.5, 0.35);

    leg(cr, 44, HIP_Y + bob, 43, FOOT_Y - 7 * lift_left, false);
    leg(cr, 56, HIP_Y + bob, 57, FOOT_Y - 7 * lift_right, false);
    boot(cr, 42, FOOT_Y - 7 * lift_left, 6 + lift_left, 3.6 + 1.5 * lift_left);
    boot(cr, 58, FOOT_Y - 7 * lift_right, 6 + lift_right, 3.6 + 1.5 * lift_right);

    torso(cr, 36, 36 + bob, 28, 23);
    // buttons down the shirt
    set_colour(cr, "hero_buttons");
    for (double y : {41.0, 46.0})
        cairo_arc(cr, 50, y + bob, 1.3, 0, 2 * PI), cairo_fill(cr);

    // arms swing against the legs: a hand moving towards the viewer drops a little
    double left_hand_y = 55 + bob + 4 * s, right_hand_y = 55 + bob - 4 * s;
    arm(cr, 38, SHOULDER_Y + bob, 32, left_hand_y, false);
    arm(cr, 62, SHOULDER_Y + bob, 68, right_hand_y, false);
    // The basket hangs from the right hand, drawn after that arm so it is in front.
    basket(cr, 69, right_hand_y, 1.0);

    double hy = HEAD_Y + bob;
    ear(cr, 36.5, hy + 3);
    ear(cr, 63.5, hy + 3);
    head_base(cr, 50, hy);
    hair_tufts(cr, 50, hy, PI * 0.05, PI * 0.2);
    hair_tufts(cr, 50, hy, PI * 0.8, PI * 0.95);
    cap(cr, 50, hy, 0);
    eye(cr, 45, hy + 4);
    eye(cr, 55, hy + 4);
    cheek(cr, 41, hy + 8);
    cheek(cr, 59, hy + 8);
    cairo_new_path(cr);
    cairo_arc(cr, 50, hy + 7.5, 3, 0.2 * PI, 0.8 * PI);
    set_colour(cr, "hero_outline");
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}

// Seen from behind, a lifted boot rises 8 px and gets flatter instead of larger. The hand swing is
// reversed from the front view, and the basket is drawn before the torso and arms so that it sits
// behind them.
void draw_back(cairo_t* cr, double s)
{
    double bob = -1.5 * std::fabs(s);
    double lift_left = std::max(0.0, s), lift_right = std::max(0.0, -s);
    ground_shadow(cr, 50, 76, 17, 3.5, 0.35);

    // seen from behind the lifted foot shows its sole, higher up
    leg(cr, 44, HIP_Y + bob, 44, FOOT_Y - 8 * lift_left, false);
    leg(cr, 56, HIP_Y + bob, 56, FOOT_Y - 8 * lift_right, false);
    boot(cr, 44, FOOT_Y - 8 * lift_left, 5.5, 3.6 - 1.2 * lift_left);
    boot(cr, 56, FOOT_Y - 8 * lift_right, 5.5, 3.6 - 1.2 * lift_right);

    double left_hand_y = 55 + bob - 4 * s, right_hand_y = 55 + bob + 4 * s;
    basket(cr, 31, left_hand_y, 1.0);
    torso(cr, 36, 36 + bob, 28, 23);
    arm(cr, 38, SHOULDER_Y + bob, 32, left_hand_y, false);
    arm(cr, 62, SHOULDER_Y + bob, 68, right_hand_y, false);

    double hy = HEAD_Y + bob;
    ear(cr, 36.5, hy + 3);
    ear(cr, 63.5, hy + 3);
    head_base(cr, 50, hy);
    // the back of the head: hair down to a ragged edge above the nape
    cairo_save(cr);
    // Clipping 0.8 px inside the head keeps the hair off the outline, which is stroked again at
    // full radius afterwards. The lower hair edge is six curves 5.6 px apart, alternately 1 px
    // higher and lower.
    cairo_arc(cr, 50, hy, HEAD_R - 0.8, 0, 2 * PI);
    cairo_clip(cr);
    cairo_move_to(cr, 30, hy - 20);
    cairo_line_to(cr, 30, hy + 6);
    for (int k = 0; k < 6; k++) {
        double x = 36 + k * 5.6;
        cairo_curve_to(cr, x - 3, hy + 12, x, hy + 12, x + 2.8, hy + 8 + (k % 2));
    }
    cairo_line_to(cr, 70, hy + 6);
    cairo_line_to(cr, 70, hy - 20);
    cairo_close_path(cr);
    set_colour(cr, "hero_hair");
    cairo_fill(cr);
    set_colour(cr, "hero_hair_light");
    cairo_set_line_width(cr, 1.2);
    for (double x : {44.0, 50.0, 56.0}) {
        cairo_move_to(cr, x, hy - 2);
        cairo_curve_to(cr, x + 1, hy + 2, x - 1, hy + 5, x, hy + 8);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 50, hy, HEAD_R, 0, 2 * PI);
    set_colour(cr, "hero_outline");
    cairo_set_line_width(cr, LINE);
    cairo_stroke(cr);
    cap(cr, 50, hy, 2);
}

// Facing right; the left view is this one mirrored.
void draw_side(cairo_t* cr, double phase)
{
    // bob = -1.3 cos 2a gives two bobs per cycle; at phase 0 the body is 1.3 px up.
    double a = 2 * PI * phase;
    double bob = -1.3 * std::cos(2 * a);
    ground_shadow(cr, 51, 76, 16, 3.5, 0.35);

    // Each leg: the thigh swings, the knee folds while the foot travels forward.
    auto leg_at = [&](double p, bool far) {
        double hx = 51, hy = HIP_Y + bob;
        double thigh = 0.62 * std::sin(p);
        double fold = 1.1 * std::max(0.0, std::cos(p));
        double kx = hx + 10 * std::sin(thigh), ky = hy + 10 * std::cos(thigh);
        double shin = thigh - fold;
        double fx = kx + 10 * std::sin(shin), fy = ky + 10 * std::cos(shin);
        fy = std::min(fy, FOOT_Y);
        Colour cloth = far ? scale(colour("hero_trousers"), 0.75) : colour("hero_trousers");
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, hx, hy);
        cairo_line_to(cr, kx, ky);
        cairo_line_to(cr, fx, fy - 2);
        set_colour(cr, outline());
        cairo_set_line_width(cr, 10);
        cairo_stroke_preserve(cr);
        set_colour(cr, cloth);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        // boot points forward, tilting with the shin
        cairo_save(cr);
        cairo_translate(cr, fx, fy);
        cairo_rotate(cr, -shin * 0.5);
        rounded_rect_path(cr, -4.5, -3.5, 11.5, 6.5, 3);
        Colour leather = far ? scale(colour("hero_boots"), 0.75) : colour("hero_boots");
        fill_outline(cr, leather, outline(), LINE);
        cairo_restore(cr);
    };
    auto arm_at = [&](double p, bool far) {
        double sx = 51, sy = SHOULDER_Y + bob;
        // The arm swings against the leg with the same p, 15 px from shoulder to hand.
        double swing = -0.7 * std::sin(p);
        double hx = sx + 15 * std::sin(swing), hy = sy + 15 * std::cos(swing);
        arm(cr, sx, sy, hx, hy, far);
        return std::pair{hx, hy};
    };

    // The far limbs take the opposite half of the cycle and are drawn before the torso; the near
    // ones come after.
    arm_at(a + PI, true);
    leg_at(a + PI, true);
    torso(cr, 42, 36 + bob, 19, 23);
    leg_at(a, false);
    arm_at(a, false);

    double hy = HEAD_Y + bob;
    head_base(cr, 51, hy);
    // hair at the back of the head
    cairo_save(cr);
    cairo_arc(cr, 51, hy, HEAD_R - 0.8, 0, 2 * PI);
    cairo_clip(cr);
    ellipse_path(cr, 41, hy + 1, 9, 12);
    set_colour(cr, "hero_hair");
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 51, hy, HEAD_R, 0, 2 * PI);
    set_colour(cr, "hero_outline");
    cairo_set_line_width(cr, LINE);
    cairo_stroke(cr);
    ear(cr, 48, hy + 3);
    cap(cr, 51, hy, 1);
    eye(cr, 58.5, hy + 4);
    cheek(cr, 58, hy + 8.5);
    // nose and a small smile
    cairo_new_path(cr);
    cairo_arc(cr, 64.5, hy + 5.5, 2, 0, 2 * PI);
    fill_outline(cr, colour("hero_skin"), outline(), 1.2);
    cairo_new_path(cr);
    cairo_arc(cr, 60, hy + 8, 2.5, 0.1 * PI, 0.6 * PI);
    set_colour(cr, "hero_outline");
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

}  // namespace

// The front and back views get sin(2 pi phase), and the side view gets phase itself. Left is the
// right view mapped through x to 100 - x, which keeps it inside the cell; save/restore undoes the
// mirror.
void draw_hero(cairo_t* cr, Facing facing, double phase)
{
    cairo_save(cr);
    double s = std::sin(2 * PI * phase);
    switch (facing) {
    case Facing::Down:
        draw_front(cr, s);
        break;
    case Facing::Up:
        draw_back(cr, s);
        break;
    case Facing::Right:
        draw_side(cr, phase);
        break;
    case Facing::Left:
        cairo_translate(cr, 100, 0);
        cairo_scale(cr, -1, 1);
        draw_side(cr, phase);
        break;
    }
    cairo_restore(cr);
}
