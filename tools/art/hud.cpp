// hud.cpp -- the play screen's bottom banner, its ten digits and the clock's colon
#include "hud.h"

#include "bmp_out.h"
#include "egg.h"
#include "paint.h"
#include "scenery.h"
#include "text.h"

namespace {

// Sub-folder of the data folder: hud_files puts it before every name, and write_hud then joins
// each of those paths onto data_dir with a slash.
const std::string BANNER_DIR = "sprites/grass/banner/";

// The banner's background changes only from top to bottom, so a digit
// painted anywhere over it with the same strip blends in without a seam.
void banner_strip(cairo_t* cr, double width)
{
    // The edge and shadow bands are painted after the gradient so they lie on top of it, across
    // rows 0 to 2 and 3 to 4, in the banner, in every digit and in the colon alike.
    vertical_gradient(cr, width, BANNER_H, colour("banner_top"), colour("banner_bottom"));
    cairo_rectangle(cr, 0, 0, width, 3);
    set_colour(cr, "banner_edge");
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 3, width, 2);
    set_colour(cr, "banner_shadow");
    cairo_fill(cr);
}

TextStyle digit_style()
{
    TextStyle s;
    s.size = 36;
    s.fill = colour("hud_digit");
    s.outline = 2.2;
    s.outline_colour = colour("hud_digit_outline");
    s.align = Align::Centre;
    return s;
}

// Digits sit on one baseline, centred in their slot.
void hud_glyph(cairo_t* cr, const std::string& glyph, double slot_width)
{
    // Centre alignment at x = slot_width / 2 puts the glyph in the middle of its slot: x is 15 for
    // a 30-pixel digit and 7 for the 14-pixel colon.
    draw_text(cr, glyph, slot_width / 2, 1.5, digit_style());
}

// Right alignment lets write_banner pass HUD_CLOCK_X - 8 and HUD_EGGS_X - 8, so each label ends 8
// pixels before the spot where the game paints its number.
TextStyle label_style()
{
    TextStyle s;
    s.size = 22;
    s.fill = colour("hud_label");
    s.outline = 1.5;
    s.outline_colour = colour("banner_shadow");
    s.align = Align::Right;
    return s;
}

void small_clock(cairo_t* cr, double cx, double cy)
{
    // A face of radius 11 with two hands from the centre, one 7 pixels straight up and one to (+5,
    // +2), both drawn by a single stroke.
    cairo_arc(cr, cx, cy, 11, 0, 2 * PI);
    fill_outline(cr, "kax_face_light", "hud_digit_outline", 2);
    set_colour(cr, "hud_digit_outline");
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - 7);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 5, cy + 2);
    cairo_stroke(cr);
}

void small_egg(cairo_t* cr, double cx, double cy)
{
    egg_path(cr, cx, cy, 26);
    fill_outline(cr, "egg_shell", "hud_digit_outline", 2);
    // The band rectangle is clipped to the shell, and then the outline is stroked again, because
    // the band would otherwise paint over the inner half of the first outline.
    cairo_save(cr);
    egg_path(cr, cx, cy, 26);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - 12, cy, 24, 5);
    set_colour(cr, "egg_band");
    cairo_fill(cr);
    cairo_restore(cr);
    egg_path(cr, cx, cy, 26);
    set_colour(cr, "hud_digit_outline");
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void grass_tuft(cairo_t* cr, double x)
{
    set_colour(cr, "hill_far", 0.55);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // For d = -5 the blade starts at (x - 2, 44) and ends at (x - 7, 35), because 30 + |d| puts
    // the outer tips 5 pixels lower than the middle tip at y 30.
    for (double d : {-5.0, 0.0, 5.0}) {
        cairo_move_to(cr, x + d * 0.4, 44);
        cairo_curve_to(cr, x + d * 0.6, 38, x + d, 34, x + d * 1.4, 30 + std::abs(d));
    }
    cairo_stroke(cr);
}

void write_banner(const std::string& path)
{
    Canvas c(BANNER_W, BANNER_H, CAIRO_FORMAT_RGB24);
    banner_strip(c.cr, BANNER_W);

    // The logo style is copied from label_style and then changed, so label_style() stays
    // right-aligned for the "Time" and "Eggs left" labels.
    TextStyle logo = label_style();
    logo.align = Align::Left;
    logo.size = 26;
    logo.fill = colour("title_fill");
    logo.outline_colour = colour("title_outline");
    small_clock(c.cr, 130, 27);
    draw_text(c.cr, "Time", HUD_CLOCK_X - 8, 11, label_style());

    // the game's name between the clock and the egg count, in a tuft of grass
    logo.align = Align::Centre;
    draw_text(c.cr, "Eggwalk", 440, 8, logo);
    for (double x : {20.0, 60.0, 360.0, 380.0, 500.0, 520.0, 770.0})
        grass_tuft(c.cr, x);

    small_egg(c.cr, 560, 27);
    draw_text(c.cr, "Eggs left", HUD_EGGS_X - 8, 11, label_style());
    write_bmp(c.surface, path);
}

}  // namespace

std::vector<std::string> hud_files()
{
    // The order is relied on by write_hud: index 0 is the banner, 1 + d is digit d, and 11 is the
    // colon, which makes 12 paths.
    std::vector<std::string> files{BANNER_DIR + "grassBanner.xqd"};
    for (int d = 0; d <= 9; d++)
        files.push_back(BANNER_DIR + std::to_string(d) + ".xqd");
    files.push_back(BANNER_DIR + "colon.xqd");
    return files;
}

void write_hud(const std::string& data_dir)
{
    std::vector<std::string> files = hud_files();
    write_banner(data_dir + "/" + files[0]);
    for (int d = 0; d <= 9; d++) {
        // Each glyph gets its own canvas, and the canvas frees its surface at the end of the
        // iteration.
        Canvas c(DIGIT_W, BANNER_H, CAIRO_FORMAT_RGB24);
        banner_strip(c.cr, DIGIT_W);
        hud_glyph(c.cr, std::to_string(d), DIGIT_W);
        write_bmp(c.surface, data_dir + "/" + files[1 + d]);
    }
    Canvas c(COLON_W, BANNER_H, CAIRO_FORMAT_RGB24);
    banner_strip(c.cr, COLON_W);
    hud_glyph(c.cr, ":", COLON_W);
    write_bmp(c.surface, data_dir + "/" + files[11]);
}
