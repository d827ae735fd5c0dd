// pause_banner.cpp -- the banner the game lays over the dimmed play picture while paused
#include "pause_banner.h"

#include "bmp_out.h"
#include "paint.h"
#include "scenery.h"
#include "text.h"

namespace {

// The HUD banner's green and gold, so the pause reads as part of play.
void backing(cairo_t* cr)
{
    // Fills the whole banner with the gradient, then strokes two inset frames. The 4-wide line
    // centred 3 in covers pixels 1 to 5 from each edge, and the 2-wide one centred 7 in covers 6
    // to 8, so the frames touch without overlapping.
    vertical_gradient(cr, PAUSE_BANNER_W, PAUSE_BANNER_H, colour("banner_top"), colour("banner_bottom"));
    cairo_rectangle(cr, 3, 3, PAUSE_BANNER_W - 6, PAUSE_BANNER_H - 6);
    set_colour(cr, "banner_edge");
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_rectangle(cr, 7, 7, PAUSE_BANNER_W - 14, PAUSE_BANNER_H - 14);
    set_colour(cr, "banner_shadow");
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

std::string pause_banner_file()
{
    return "menus/paused.mnu";
}

void write_pause_banner(const std::string& data_dir)
{
    Canvas c(PAUSE_BANNER_W, PAUSE_BANNER_H, CAIRO_FORMAT_RGB24);
    backing(c.cr);

    TextStyle title;
    title.size = 60;
    title.fill = colour("title_fill");
    // Outline and shadow scale with the size: 60 / 18 gives about 3.3, and 60 / 16 gives 3.75.
    title.outline = title.size / 18;
    title.outline_colour = colour("title_outline");
    title.shadow = title.size / 16;
    title.align = Align::Centre;
    draw_text(c.cr, "Paused", PAUSE_BANNER_W / 2.0, 14, title);

    TextStyle hint;
    hint.size = 24;
    hint.bold = false;
    hint.fill = colour("hud_label");
    hint.outline = 1.5;
    hint.outline_colour = colour("banner_shadow");
    hint.align = Align::Centre;
    // The same markup is measured here and drawn below. fit_width gets 400 pixels (440 less 40),
    // leaving 20 on each side, and the style it returns replaces hint.
    hint = fit_width(c.cr, "<b>P</b> to play on · <b>Q</b> for the menu", hint, PAUSE_BANNER_W - 40);
    draw_text(c.cr, "<b>P</b> to play on · <b>Q</b> for the menu", PAUSE_BANNER_W / 2.0, 92, hint);
    write_bmp(c.surface, data_dir + "/" + pause_banner_file());
}
