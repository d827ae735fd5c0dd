// slides.cpp -- the opening slideshow: nine 500 x 100 slides, each fading in over five pictures
#include "slides.h"

#include <cmath>
#include <functional>

#include "bmp_out.h"
#include "cast.h"
#include "paint.h"
#include "text.h"

namespace {

// Brightness of fade pictures 1..5: from nearly black to full.
constexpr double FADE[FADE_STEPS] = {0.08, 0.28, 0.5, 0.75, 1.0};

// Starts from a default TextStyle and sets only the size and fill colour; callers that want
// regular weight or centring change those fields on the returned copy.
TextStyle big(double size, const char* fill)
{
    TextStyle s;
    s.size = size;
    s.fill = colour(fill);
    return s;
}

// A faint warm glow behind a character, fading to black well inside the slide.
void glow(cairo_t* cr, double x, double y, double r)
{
    // The gradient keeps one warm colour from the centre to radius r, with alpha falling from 0.22
    // to 0. cairo_paint covers the whole slide, but nothing shows beyond r.
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.4, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.4, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// The studio's mark: a brook tumbling round a pebble, with a sprout on top.
void studio_mark(cairo_t* cr, double cx, double cy)
{
    // The gold disc has radius 34, while the clip below uses radius 33, so the water rows stay
    // inside the disc's outline.
    cairo_arc(cr, cx, cy, 34, 0, 2 * PI);
    fill_outline(cr, "slide_gold", "slide_text", 2.5);
    cairo_save(cr);
    cairo_arc(cr, cx, cy, 33, 0, 2 * PI);
    cairo_clip(cr);
    set_colour(cr, "water_mid");
    // Three wavy rows sit at cy+4, cy+12 and cy+20. Each row is eight 10-wide humps from cx-40 to
    // cx+40, and the clip trims their ends.
    for (int i = 0; i < 3; i++) {
        double y = cy + 4 + i * 8;
        cairo_move_to(cr, cx - 40, y);
        for (double x = cx - 40; x < cx + 40; x += 10)
            cairo_curve_to(cr, x + 2.5, y - 4, x + 7.5, y - 4, x + 10, y);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // Dropping the clip here lets the pebble and sprout draw over the disc's edge.
    cairo_restore(cr);
    ellipse_path(cr, cx, cy + 1, 13, 8);
    fill_outline(cr, "rock_light", "ink", 2);
    cairo_move_to(cr, cx, cy - 6);
    cairo_curve_to(cr, cx, cy - 14, cx + 1, cy - 18, cx + 2, cy - 22);
    set_colour(cr, "hill_dark");
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ellipse_path(cr, cx - 6, cy - 20, 7, 3.5);
    ellipse_path(cr, cx + 9, cy - 24, 7, 3.5);
    set_colour(cr, "hill_near");
    cairo_fill(cr);
}

void studio_card(cairo_t* cr)
{
    // The mark is centred at (70, 50) with radius 34 and ends at x = 104, so the name starting at
    // x = 125 clears it.
    studio_mark(cr, 70, 50);
    draw_text(cr, "Tumblebrook Studio", 125, 14, fit_width(cr, "Tumblebrook Studio", big(40, "slide_gold"), 360));
    TextStyle s = big(22, "slide_text");
    s.bold = false;
    draw_text(cr, "presents", 128, 62, s);
}

void production_card(cairo_t* cr)
{
    TextStyle s = big(22, "slide_dim");
    s.bold = false;
    s.align = Align::Centre;
    draw_text(cr, "a meadow-grown production", 250, 12, s);
    TextStyle t = big(30, "slide_text");
    t.align = Align::Centre;
    draw_text(cr, "made with paths, patience and eggs", 250, 46,
              fit_width(cr, "made with paths, patience and eggs", t, 470));
}

void title_card(cairo_t* cr)
{
    // The glow is centred on the 500 x 100 slide with radius 200, so it fades out before reaching
    // the side edges at 0 and 500.
    glow(cr, 250, 50, 200);
    TextStyle t = big(72, "title_fill");
    t.align = Align::Centre;
    t.outline = 4;
    t.outline_colour = colour("title_outline");
    draw_text(cr, "Eggwalk", 250, 2, t);
    // Two Fip figures are drawn, each shifted 50 left of its x, which puts their origins at 20 and
    // 380.
    for (double x : {70.0, 430.0}) {
        cairo_save(cr);
        cairo_translate(cr, x - 50, 10);
        cairo_scale(cr, 1, 1);
        draw_cast(cr, CastMember::Fip);
        cairo_restore(cr);
    }
}

void starring_card(cairo_t* cr)
{
    TextStyle t = big(44, "slide_gold");
    t.align = Align::Centre;
    draw_text(cr, "starring", 250, 20, t);
    set_colour(cr, "slide_gold");
    // Each star is centred at (x, 52) with ten vertices 36 degrees apart. Odd k uses the inner
    // radius 6 and even k the outer 15, so k = 10 ends on the top point.
    for (double x : {130.0, 370.0}) {
        cairo_move_to(cr, x, 38);
        for (int k = 1; k <= 10; k++) {
            double a = -PI / 2 + k * PI / 5, r = k % 2 ? 6 : 15;
            cairo_line_to(cr, x + r * std::cos(a), 52 + r * std::sin(a) * 1.0 - 0);
        }
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void cast_card(cairo_t* cr, CastMember who)
{
    glow(cr, 100, 50, 90);
    cairo_save(cr);
    // The figure is enlarged by 1.15 from (40, 4), near the glow at (100, 50); name and role start
    // at x = 190 and 193, to its right.
    cairo_translate(cr, 40, 4);
    cairo_scale(cr, 1.15, 1.15);
    draw_cast(cr, who);
    cairo_restore(cr);
    draw_text(cr, cast_name(who), 190, 6, big(52, "slide_gold"));
    TextStyle s = big(20, "slide_text");
    s.bold = false;
    // The role's width is SLIDE_W - 193 - 10 = 297, which keeps a 10-pixel margin at the right
    // edge.
    draw_text(cr, cast_role(who), 193, 68, fit_width(cr, cast_role(who), s, SLIDE_W - 193 - 10));
}

using SlideDraw = std::function<void(cairo_t*)>;

std::vector<SlideDraw> slide_drawings()
{
    // This order must match slide_stems: write_slides pairs drawings[i] with slide_stems()[i], and
    // both lists hold nine entries.
    return {
        studio_card,
        production_card,
        title_card,
        starring_card,
        [](cairo_t* cr) { cast_card(cr, CastMember::Qo); },
        [](cairo_t* cr) { cast_card(cr, CastMember::Pelgor); },
        [](cairo_t* cr) { cast_card(cr, CastMember::Fip); },
        [](cairo_t* cr) { cast_card(cr, CastMember::Truvo); },
        [](cairo_t* cr) { cast_card(cr, CastMember::Kax); },
    };
}

}  // namespace

const std::vector<std::string>& slide_stems()
{
    static const std::vector<std::string> STEMS{"xqdpres", "zodovez", "title", "starring", "qo",
                                                "pelgor",  "fip",     "truvo", "kax"};
    return STEMS;
}

std::vector<std::string> slide_files()
{
    // The blank comes first, then five paths per stem: 1 + 9 x 5 = 46 in all. Steps are numbered 1
    // to 5, the same names write_slides writes.
    std::vector<std::string> files{"movies/blank.itr"};
    for (const std::string& stem : slide_stems())
        for (int step = 1; step <= FADE_STEPS; step++)
            files.push_back("movies/" + stem + std::to_string(step) + ".itr");
    return files;
}

void write_slides(const std::string& data_dir)
{
    {
        // The blank is a plain black picture, written once before any slide.
        Canvas blank(SLIDE_W, SLIDE_H, CAIRO_FORMAT_RGB24);
        cairo_set_source_rgb(blank.cr, 0, 0, 0);
        cairo_paint(blank.cr);
        write_bmp(blank.surface, data_dir + "/movies/blank.itr");
    }
    std::vector<SlideDraw> drawings = slide_drawings();
    for (std::size_t i = 0; i < drawings.size(); i++) {
        // Each slide is drawn once at full brightness over black; the five fade pictures are all
        // derived from this one canvas.
        Canvas full(SLIDE_W, SLIDE_H, CAIRO_FORMAT_RGB24);
        cairo_set_source_rgb(full.cr, 0, 0, 0);
        cairo_paint(full.cr);
        drawings[i](full.cr);
        for (int step = 1; step <= FADE_STEPS; step++) {
            Canvas faded(SLIDE_W, SLIDE_H, CAIRO_FORMAT_RGB24);
            cairo_set_source_rgb(faded.cr, 0, 0, 0);
            cairo_paint(faded.cr);
            // Painting the full slide onto black with alpha FADE[step-1] scales every colour by
            // that factor. Step 1 comes out at 8% brightness, and step 5, at 1.0, is an exact
            // copy.
            cairo_set_source_surface(faded.cr, full.surface, 0, 0);
            cairo_paint_with_alpha(faded.cr, FADE[step - 1]);
            write_bmp(faded.surface,
                      data_dir + "/movies/" + slide_stems()[i] + std::to_string(step) + ".itr");
        }
    }
}
