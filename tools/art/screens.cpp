// screens.cpp -- the full-screen 800 x 600 menus: main menu, instructions, level lost, game over, victory, credits
#include "screens.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include "bmp_out.h"
#include "cast.h"
#include "egg.h"
#include "paint.h"
#include "scenery.h"
#include "screen_text.h"
#include "text.h"

namespace {

// One list gives both the files write_screens writes and the paths screen_files reports, so the
// two stay in the same order.
const std::vector<std::string> SCREEN_NAMES{"newmenu", "instrmenu", "lostlevel", "gameover", "victory", "credits"};

constexpr double LEAD_GAP = 18;
constexpr double PANEL_BELOW_ROWS = 14;  // the paper panel's margin under its last row
constexpr double FOOTER_Y = 540;         // top of the footer's key cap
constexpr double FOOTER_CLEARANCE = 22;  // between the rows (or their panel) and the footer's panel

struct Look {
    bool paper;          // rows sit on a paper panel (dark ink) or straight on the backdrop (light text)
    double title_size;
    double title_y;
};

// Scenes with no match here, such as dusk, night and sunrise, take the last look. An unknown name
// is caught later by backdrop.
Look look_for(const std::string& scene)
{
    if (scene == "meadow")
        return {true, 110, 22};
    if (scene == "panel")
        return {true, 56, 6};
    if (scene == "credits")
        return {false, 60, 12};
    return {false, 84, 40};
}

void place(cairo_t* cr, double x, double y, double s, CastMember who)
{
    // Translating first, then scaling, puts the cast member's own origin at (x, y) at s times its
    // size. Save and restore keep the change local.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    draw_cast(cr, who);
    cairo_restore(cr);
}

void grass_blades(cairo_t* cr, double y0, unsigned seed, Colour c)
{
    Dice dice(seed);
    set_colour(cr, c);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // All 140 blades go into one path, stroked once at the end.
    for (int i = 0; i < 140; i++) {
        double x = dice.range(0, SCREEN_W), y = dice.range(y0, SCREEN_H), lean = dice.range(-3, 3);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + lean, y - 8);
    }
    cairo_stroke(cr);
}

void backdrop(cairo_t* cr, const std::string& scene)
{
    const double W = SCREEN_W, H = SCREEN_H;
    if (scene == "meadow" || scene == "panel") {
        vertical_gradient(cr, W, H, colour("sky_top"), colour("sky_bottom"));
        sun(cr, 690, 90, 40);
        cloud(cr, 140, 110, 28);
        cloud(cr, 560, 60, 20);
        hills(cr, W, H, 470, colour("hill_far"), colour("hill_near"));
        grass_blades(cr, 470, 5, colour("hill_dark"));
    } else if (scene == "dusk") {
        vertical_gradient(cr, W, H, colour("lost_top"), colour("lost_bottom"));
        stars(cr, W, 300, 9, 40);
        hills(cr, W, H, 500, mix(colour("hill_dark"), colour("lost_bottom"), 0.6), colour("lost_bottom"));
    } else if (scene == "night" || scene == "credits") {
        vertical_gradient(cr, W, H, colour("night_top"), colour("night_bottom"));
        stars(cr, W, H * 0.8, scene == "night" ? 13 : 17, 120);
        // The crescent moon is a light disc with a night_top disc of nearly the same size, moved
        // 20 right and 14 up, covering most of it.
        cairo_arc(cr, 680, 110, 42, 0, 2 * PI);
        cairo_set_source_rgb(cr, 1, 0.97, 0.85);
        cairo_fill(cr);
        cairo_arc(cr, 700, 96, 40, 0, 2 * PI);
        set_colour(cr, "night_top");
        cairo_fill(cr);
        hills(cr, W, H, scene == "night" ? 520 : 600, mix(colour("night_bottom"), colour("hill_dark"), 0.3),
              mix(colour("night_top"), colour("hill_dark"), 0.25));
    } else if (scene == "sunrise") {
        vertical_gradient(cr, W, H, colour("desert_card_top"), colour("title_light"));
        cairo_save(cr);
        cairo_translate(cr, 400, 470);
        // Sixteen turns of PI / 8 make a full circle of rays about (400, 470), each a wedge 120
        // wide at its far end.
        for (int i = 0; i < 16; i++) {
            cairo_rotate(cr, PI / 8);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 700, -60);
            cairo_line_to(cr, 700, 60);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 1, 1, 0.85, 0.25);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        sun(cr, 400, 470, 70);
        hills(cr, W, H, 500, colour("hill_far"), colour("hill_near"));
        grass_blades(cr, 500, 7, colour("hill_dark"));
    } else {
        throw std::runtime_error("unknown scene \"" + scene + "\"");
    }
}

// Characters and props that set each scene, drawn behind the text.
void decorate(cairo_t* cr, const std::string& scene)
{
    // The panel and credits scenes are not listed here, so they get no characters.
    if (scene == "meadow") {
        place(cr, 10, 330, 2.6, CastMember::Qo);
        place(cr, 560, 400, 2.2, CastMember::Pelgor);
        const double eggs[][3] = {{250, 480, 0.9}, {320, 505, 0.8}, {470, 500, 0.85}};
        for (auto& e : eggs)
            place(cr, e[0], e[1], e[2], CastMember::Fip);
    } else if (scene == "dusk") {
        place(cr, 480, 330, 3.0, CastMember::Pelgor);
        place(cr, 20, 470, 1.2, CastMember::Fip);
    } else if (scene == "night") {
        place(cr, 330, 400, 1.6, CastMember::Fip);
    } else if (scene == "sunrise") {
        place(cr, 270, 310, 2.6, CastMember::Qo);
        const double eggs[][3] = {{60, 440, 1.2}, {150, 470, 1.0}, {540, 450, 1.2},
                                  {640, 480, 0.9}, {110, 380, 0.8}, {620, 370, 0.8}};
        for (auto& e : eggs)
            place(cr, e[0], e[1], e[2], CastMember::Fip);
    }
}

CastMember cast_by_name(const std::string& name)
{
    // Only these five members are tried. A name matching none of them throws.
    for (CastMember who : {CastMember::Qo, CastMember::Pelgor, CastMember::Fip, CastMember::Truvo, CastMember::Kax})
        if (name == cast_name(who))
            return who;
    throw std::runtime_error("no cast member called \"" + name + "\"");
}

struct Row {
    const ScreenLine* line;
    double lead;    // width of the key cap or picture in front of the words
    double height;
};

TextStyle row_style(const Look& look, const ScreenLine& line)
{
    TextStyle s;
    // Ink is dark on paper and in the screen_text colour on the backdrop. Headings leave bold at
    // the TextStyle default, while the other kinds turn it off.
    s.fill = look.paper ? colour("ink") : colour("screen_text");
    if (line.kind == "heading") {
        s.size = 26;
        s.fill = look.paper ? colour("title_outline") : colour("title_fill");
    } else if (line.kind == "text" || line.kind == "pad") {
        s.size = 19;
        s.bold = false;
    } else {
        s.size = 23;
        s.bold = false;
    }
    return s;
}

// A pad line lists "BUTTON=what it does" pairs, separated by commas: each
// button is set in bold before what it does.
std::string pad_markup(const std::string& text)
{
    std::string markup;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t comma = text.find(',', at);
        std::string pair = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        // "A=jump, B=run" becomes "<b>A</b> jump   <b>B</b> run". Spaces before a button are
        // skipped, and a trailing comma ends the loop. An empty pair, or one without '=', throws.
        std::size_t first = pair.find_first_not_of(' '), equals = pair.find('=');
        if (first == std::string::npos || equals == std::string::npos)
            throw std::runtime_error("a pad line lists BUTTON=what it does, separated by commas: \"" + text + "\"");
        if (!markup.empty())
            markup += "   ";
        markup += "<b>" + escape_markup(pair.substr(first, equals - first)) + "</b> " + escape_markup(pair.substr(equals + 1));
        at = comma == std::string::npos ? text.size() : comma + 1;
    }
    return markup;
}

std::string row_markup(const ScreenLine& line)
{
    if (line.kind == "cast")
        return "<b>" + escape_markup(line.key) + "</b>  " + escape_markup(line.text);
    if (line.kind == "pad")
        return pad_markup(line.text);
    return escape_markup(line.text);
}

// The rows under the title, their panel ending above `bottom` (the footer's
// panel): a screen with more rows than fit at full size has them all drawn
// smaller, about the middle of the screen.
void draw_rows(cairo_t* cr, const Look& look, const std::vector<const ScreenLine*>& lines, double top, double bottom)
{
    std::vector<Row> rows;
    double lead = 0, words = 0, total = 0;
    // In this first pass, lead becomes the widest key cap or picture, words the widest text and
    // total the summed row heights. Heading and text rows count towards words even though they are
    // drawn from left.
    for (const ScreenLine* line : lines) {
        Row row{line, 0, 0};
        if (line->kind == "key")
            row.lead = key_cap_width(cr, line->key), row.height = 44;
        else if (line->kind == "cast")
            row.lead = 56, row.height = 44;
        else if (line->kind == "pad")
            row.lead = GAME_PAD_WIDTH, row.height = 44;
        else if (line->kind == "heading")
            row.height = 42;
        else
            row.height = 28;
        double w, h;
        measure_text(cr, row_markup(*line), row_style(look, *line), w, h);
        lead = std::max(lead, row.lead);
        words = std::max(words, w);
        rows.push_back(row);
        total += row.height;
    }
    bool has_leads = lead > 0;
    double width = (has_leads ? lead + LEAD_GAP : 0) + words;
    // The lead column, the 18 gap and the widest text are centred as one block. On an 800-wide
    // screen, a 60 lead and 300 of words make 378, so left = (800 - 378) / 2 = 211.
    double left = (SCREEN_W - width) / 2;
    const double below = look.paper ? PANEL_BELOW_ROWS : 0;
    // Rows only shrink, never grow: top 200, bottom 518 and rows of 352 plus 14 below give 318 /
    // 366, about 0.87. Scaling about (SCREEN_W / 2, top) keeps the block centred and its first row
    // in place.
    const double scale = std::min(1.0, (bottom - top) / (total + below));
    cairo_save(cr);
    cairo_translate(cr, SCREEN_W / 2.0, top);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -SCREEN_W / 2.0, -top);
    if (look.paper)
        paper_panel(cr, left - 30, top - 22, width + 60, total + 22 + below);
    double y = top;
    for (const Row& row : rows) {
        const ScreenLine& line = *row.line;
        TextStyle style = row_style(look, line);
        double text_x = has_leads ? left + lead + LEAD_GAP : left;
        if (line.kind == "key")
            key_cap(cr, line.key, left + lead - row.lead, y + 2);
        else if (line.kind == "cast")
            place(cr, left + lead - 56, y - 1, 0.56, cast_by_name(line.key));
        else if (line.kind == "pad")
            game_pad(cr, left + lead - GAME_PAD_WIDTH, y + 3);
        if (line.kind == "heading" || line.kind == "text")
            text_x = left;
        double w, h;
        measure_text(cr, row_markup(line), style, w, h);
        bool has_lead = line.kind == "key" || line.kind == "cast" || line.kind == "pad";
        // Rows with a lead centre their words on y + 21, level with the middle of a key cap drawn
        // at y + 2. Other rows centre in their own height.
        double centre = has_lead ? y + 21 : y + row.height / 2;
        draw_text(cr, row_markup(line), text_x, centre - h / 2, style);
        y += row.height;
    }
    cairo_restore(cr);
}

void draw_footer(cairo_t* cr, const Look& look, const ScreenLine& line)
{
    TextStyle s;
    s.size = 24;
    s.fill = look.paper ? colour("ink") : colour("screen_text");
    s.outline = look.paper ? 0 : 0;
    double w, h;
    measure_text(cr, escape_markup(line.text), s, w, h);
    double cap = key_cap_width(cr, line.key);
    double total = cap + LEAD_GAP + w;
    // Key cap, gap and text are centred together. The text is centred on y + 18, half of the key
    // face's 36.
    double x = (SCREEN_W - total) / 2, y = FOOTER_Y;
    if (look.paper)
        paper_panel(cr, x - 20, y - 10, total + 40, 56);
    key_cap(cr, line.key, x, y);
    draw_text(cr, escape_markup(line.text), x + cap + LEAD_GAP, y + 18 - h / 2, s);
}

void draw_screen(cairo_t* cr, const ScreenText& screen)
{
    Look look = look_for(screen.scene);
    backdrop(cr, screen.scene);
    decorate(cr, screen.scene);

    // y starts at the look's title height and moves down by what draw_text returns for the title,
    // plus 10 more after a subtitle.
    double y = look.title_y;
    std::vector<const ScreenLine*> rows;
    const ScreenLine* footer = nullptr;
    for (const ScreenLine& line : screen.lines) {
        if (line.kind == "title") {
            TextStyle t;
            t.size = look.title_size;
            t.fill = colour("title_fill");
            t.outline = look.title_size / 18;
            t.outline_colour = colour("title_outline");
            t.shadow = look.title_size / 16;
            t.align = Align::Centre;
            y += draw_text(cr, escape_markup(line.text), SCREEN_W / 2.0, y, t);
        } else if (line.kind == "subtitle") {
            TextStyle s;
            s.size = 24;
            s.fill = colour("screen_text");
            s.outline = 2;
            s.outline_colour = colour("ink");
            s.align = Align::Centre;
            y += draw_text(cr, escape_markup(line.text), SCREEN_W / 2.0, y, s) + 10;
        } else if (line.kind == "footer") {
            // Only the last footer line is kept.
            footer = &line;
        } else {
            rows.push_back(&line);
        }
    }
    if (!rows.empty()) {
        // A paper panel must end above the footer's; text on the backdrop may
        // run down beside the footer's key.
        double bottom = look.paper && footer != nullptr ? FOOTER_Y - FOOTER_CLEARANCE : SCREEN_H;
        // Starting 30 below on paper leaves room for the panel's 22 above the first row.
        draw_rows(cr, look, rows, y + (look.paper ? 30 : 24), bottom);
    }
    // The footer is drawn last, over everything else.
    if (footer != nullptr)
        draw_footer(cr, look, *footer);
}

}  // namespace

std::vector<std::string> screen_files()
{
    std::vector<std::string> files;
    for (const std::string& name : SCREEN_NAMES)
        files.push_back("menus/" + name + ".mnu");
    return files;
}

void write_screens(const std::string& data_dir, const std::string& art_dir)
{
    // Each name reads art_dir/screens/NAME.txt and writes data_dir/menus/NAME.mnu. A parse or
    // scene error stops the loop at that screen.
    for (const std::string& name : SCREEN_NAMES) {
        ScreenText text = read_screen_text(art_dir + "/screens/" + name + ".txt");
        Canvas c(SCREEN_W, SCREEN_H, CAIRO_FORMAT_RGB24);
        draw_screen(c.cr, text);
        write_bmp(c.surface, data_dir + "/menus/" + name + ".mnu");
    }
}
