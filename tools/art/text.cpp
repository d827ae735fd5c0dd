// text.cpp -- lettering with Pango in the game's font
#include "text.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <stdexcept>

namespace {

// Builds a layout bound to cr's Pango context with fixed font options, the style's font, wrap
// width and alignment, then parses the markup. The caller owns the returned layout and must
// release it with g_object_unref, as measure_text and draw_text do.
PangoLayout* make_layout(cairo_t* cr, const std::string& markup, const TextStyle& style)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Unhinted outlines: the same letters at every position and scale.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // The layout caches metrics from its context, so it has to be told the font options changed;
    // otherwise it could keep measuring with the context's earlier options.
    pango_layout_context_changed(layout);

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, FONT_FAMILY);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units, so style.size counts pixels, not points; PANGO_SCALE
    // turns it into Pango units, e.g. 24 px becomes 24 * 1024 = 24576.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    // The default wrap of -1, and also 0, leaves the width unset, so lines break only where the
    // markup itself breaks them.
    if (style.wrap > 0) {
        pango_layout_set_width(layout, (int)(style.wrap * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    }
    pango_layout_set_alignment(layout, style.align == Align::Centre  ? PANGO_ALIGN_CENTER
                                       : style.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                                     : PANGO_ALIGN_LEFT);
    // A length of -1 makes Pango read the markup up to its terminating NUL.
    pango_layout_set_markup(layout, markup.c_str(), -1);
    return layout;
}

}  // namespace

// Files are added one by one, and the first that fontconfig rejects throws; files before it stay
// registered.
void register_fonts(const std::vector<std::string>& files)
{
    if (files.empty())
        throw std::runtime_error("no font given (--font FILE)");
    for (const std::string& file : files)
        if (!FcConfigAppFontAddFile(FcConfigGetCurrent(), (const FcChar8*)file.c_str()))
            throw std::runtime_error("cannot load font " + file);

    // Make sure the family resolves to a registered file and not to a stand-in.
    FcPattern* pattern = FcNameParse((const FcChar8*)FONT_FAMILY);
    // The same substitution steps a normal lookup applies, so the match below is the face
    // fontconfig would really hand out; the family must then equal FONT_FAMILY exactly.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* family = nullptr;
    bool found = match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                 std::string((const char*)family) == FONT_FAMILY;
    // family points into match, which is why the comparison above runs before match is destroyed.
    if (match != nullptr)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    if (!found)
        throw std::runtime_error(std::string("font family ") + FONT_FAMILY + " not found in the given font files");
}

void measure_text(cairo_t* cr, const std::string& markup, const TextStyle& style, double& width, double& height)
{
    // Sizes come from the logical extents of the same layout draw_text builds, so a measured box
    // and a drawn one agree.
    PangoLayout* layout = make_layout(cr, markup, style);
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    width = (double)w / PANGO_SCALE;
    height = (double)h / PANGO_SCALE;
    g_object_unref(layout);
}

double draw_text(cairo_t* cr, const std::string& markup, double x, double y, const TextStyle& style)
{
    PangoLayout* layout = make_layout(cr, markup, style);
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    // With wrapping, Pango aligns each line inside the wrap box, so the anchor is shifted by the
    // box width; e.g. wrap 200, Centre, x 400 gives left 300.
    double width = style.wrap > 0 ? style.wrap : (double)w / PANGO_SCALE;
    double left = style.align == Align::Centre ? x - width / 2 : style.align == Align::Right ? x - width : x;

    cairo_save(cr);
    // The shadow is shown first at 45 % black so that the outline and fill drawn after it cover
    // it.
    if (style.shadow > 0) {
        cairo_move_to(cr, left + style.shadow, y + style.shadow);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        pango_cairo_show_layout(cr, layout);
    }
    cairo_move_to(cr, left, y);
    // The glyph outlines become the current path; stroke_preserve keeps that path so the fill
    // below uses it too.
    pango_cairo_layout_path(cr, layout);
    if (style.outline > 0) {
        cairo_set_source_rgb(cr, style.outline_colour.r, style.outline_colour.g, style.outline_colour.b);
        // Half of a stroke lies inside the glyph and is covered by the fill, so doubling the width
        // leaves an outline of style.outline pixels.
        cairo_set_line_width(cr, 2 * style.outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgb(cr, style.fill.r, style.fill.g, style.fill.b);
    cairo_fill(cr);
    // Restores the caller's source, line width and line join.
    cairo_restore(cr);
    g_object_unref(layout);
    // The height is the layout's logical height, covering every wrapped line.
    return (double)h / PANGO_SCALE;
}

std::string escape_markup(const std::string& text)
{
    std::string out;
    // Quote characters are copied unchanged; only &, < and > are replaced.
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

TextStyle fit_width(cairo_t* cr, const std::string& markup, TextStyle style, double max_width)
{
    double w, h;
    measure_text(cr, markup, style, w, h);
    // Size is scaled by the overshoot ratio, assuming width grows in step with size; e.g. 300 px
    // wide at size 24 with max_width 240 gives size 19.2. Text that already fits keeps its size.
    if (w > max_width)
        style.size *= max_width / w;
    return style;
}
