// cards.cpp -- the twenty level cards: number, name, theme and a minimap of the level
#include "cards.h"

#include <cstdio>

#include "bmp_out.h"
#include "cast.h"
#include "level_map.h"
#include "paint.h"
#include "scenery.h"
#include "screens.h"
#include "terrain.h"
#include "text.h"

namespace {

constexpr double CELL = 6;  // minimap pixels per map cell
constexpr double MAP_W = MAP_COLUMNS * CELL, MAP_H = MAP_ROWS * CELL;
// The minimap is centred across the screen, and its top sits at a fixed y of 190.
constexpr double MAP_X = (SCREEN_W - MAP_W) / 2, MAP_Y = 190;

// Any name other than "snow" or "desert", including an empty one, falls back to Grass.
Theme theme_of(const std::string& name)
{
    return name == "snow" ? Theme::Snow : name == "desert" ? Theme::Desert : Theme::Grass;
}

// Uses the same fallback as theme_of, so the subtitle always names the theme whose tiles and
// minimap colours are drawn.
std::string theme_title(const std::string& name)
{
    return name == "snow" ? "Snow" : name == "desert" ? "Desert" : "Grass";
}

// Minimap colours per theme: ground, tree-like, rocks, water-like.
struct MapColours {
    const char *ground, *tree, *rocks, *water;
};

// Returns colour names rather than colours; set_colour looks them up when each cell is filled. The
// default branch covers Grass and any other Theme value.
MapColours map_colours(Theme theme)
{
    switch (theme) {
    case Theme::Snow:
        return {"snow_base", "igloo_line", "snowrock_mid", "ice_dark"};
    case Theme::Desert:
        return {"sand_base", "cactus", "sandstone_mid", "oasis_base"};
    default:
        return {"grass_base", "tree_canopy_dark", "rock_mid", "water_base"};
    }
}

// Paints in two passes over the whole grid: first every cell as a CELL-sized square coloured by
// its character, then the markers on top, so a marker wider than its cell is not covered by a
// neighbour's square. For example, the cell at row 2, column 3 fills MAP_X + 18 .. MAP_X + 24
// across and MAP_Y + 12 .. MAP_Y + 18 down. map.rows must hold at least MAP_ROWS rows of at least
// MAP_COLUMNS characters, because they are indexed directly.
void minimap(cairo_t* cr, const LevelMap& map)
{
    MapColours mc = map_colours(theme_of(map.theme));
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++) {
            char ch = map.rows[r][c];
            // Any character other than 'T', '#' and '~' is painted as ground, so marker cells get
            // ground underneath their marker.
            const char* fill = ch == 'T' ? mc.tree : ch == '#' ? mc.rocks : ch == '~' ? mc.water : mc.ground;
            cairo_rectangle(cr, MAP_X + c * CELL, MAP_Y + r * CELL, CELL, CELL);
            set_colour(cr, fill);
            cairo_fill(cr);
        }
    // Things to find drawn larger than a cell so they stand out.
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++) {
            char ch = map.rows[r][c];
            // The marker centre is the middle of its cell: column c gives MAP_X + (c + 0.5) * 6,
            // so column 3 is MAP_X + 21.
            double x = MAP_X + (c + 0.5) * CELL, y = MAP_Y + (r + 0.5) * CELL;
            if (ch == 'o') {
                ellipse_path(cr, x, y, 3.4, 4.2);
                fill_outline(cr, "title_fill", "ink", 1.3);
            } else if (ch == '@') {
                cairo_arc(cr, x, y, 5, 0, 2 * PI);
                fill_outline(cr, "hero_shirt", "ink", 1.5);
            } else if (ch == 'C') {
                cairo_arc(cr, x, y, 4.5, 0, 2 * PI);
                fill_outline(cr, "cat_fur", "cat_eye", 1.5);
            } else if (ch == '>') {
                cairo_arc(cr, x, y, 4, 0, 2 * PI);
                fill_outline(cr, "truvo_light", "ink", 1.2);
            } else if (ch == '+') {
                cairo_arc(cr, x, y, 4, 0, 2 * PI);
                fill_outline(cr, "kax_face", "ink", 1.2);
            }
        }
}

// Covers exactly the rectangle the minimap would cover, so the frame and legend drawn afterwards
// line up whether or not a map was read.
void placeholder(cairo_t* cr)
{
    cairo_rectangle(cr, MAP_X, MAP_Y, MAP_W, MAP_H);
    set_colour(cr, "paper");
    cairo_fill(cr);
    TextStyle s;
    s.size = 26;
    s.fill = colour("paper_edge");
    s.align = Align::Centre;
    draw_text(cr, "map still being drawn", SCREEN_W / 2.0, MAP_Y + MAP_H / 2 - 16, s);
}

// Lays the legend out left to right, starting 10 px inside the map's left edge. Each entry is a
// circle of radius 6 centred at x with its label starting at x + 11, and x then advances by 30
// plus the label width. A 40 px label therefore puts the next circle 70 px further on. The fill
// and outline pairs repeat the ones minimap uses, so a colour change in one must be repeated in
// the other.
void legend(cairo_t* cr, double y)
{
    TextStyle s;
    s.size = 17;
    s.fill = colour("ink");
    struct Item {
        const char *fill, *line, *label;
    } items[] = {{"hero_shirt", "ink", "you"}, {"title_fill", "ink", "eggs"}, {"cat_fur", "cat_eye", "Pelgor"},
                 {"truvo_light", "ink", "Truvo"}, {"kax_face", "ink", "Kax"}};
    double x = MAP_X + 10;
    for (const Item& item : items) {
        cairo_arc(cr, x, y + 11, 6, 0, 2 * PI);
        fill_outline(cr, item.fill, item.line, 1.5);
        double w, h;
        measure_text(cr, item.label, s, w, h);
        draw_text(cr, item.label, x + 11, y, s);
        x += 30 + w;
    }
}

// Paints back to front: gradient, ground strip, texts, paper panel, map or placeholder, frame,
// legend and start label. The theme comes from the map when there is one and from fixed_theme
// otherwise. Its name is joined to "_card_top" and "_card_bottom" to pick the gradient colours, so
// "desert" needs "desert_card_top" and "desert_card_bottom".
void draw_card(cairo_t* cr, int level, const std::optional<LevelMap>& map)
{
    std::string theme = map ? map->theme : fixed_theme(level);
    vertical_gradient(cr, SCREEN_W, SCREEN_H, colour(theme + "_card_top"), colour(theme + "_card_bottom"));

    // a strip of the theme's own ground and obstacles along the bottom
    Theme t = theme_of(theme);
    // Eight 100 px tiles along y 520, cycling Ground, Tree, Ground, Rocks by i % 4.
    for (int i = 0; i < 8; i++) {
        cairo_save(cr);
        cairo_translate(cr, i * 100, 520);
        Tile tile = i % 4 == 1 ? Tile::Tree : i % 4 == 3 ? Tile::Rocks : Tile::Ground;
        draw_tile(cr, t, tile);
        cairo_restore(cr);
    }

    TextStyle number;
    number.size = 64;
    number.fill = colour("title_fill");
    number.outline = 4;
    number.outline_colour = colour("title_outline");
    number.shadow = 4;
    number.align = Align::Centre;
    draw_text(cr, "Level " + std::to_string(level), SCREEN_W / 2.0, 8, number);
    TextStyle name;
    name.size = 36;
    name.fill = colour("screen_text");
    name.outline = 2.5;
    name.outline_colour = colour("ink");
    name.align = Align::Centre;
    // Without a map, the name line repeats "Level N".
    std::string title = map ? map->name : "Level " + std::to_string(level);
    // The level name is the only text here that comes from a file, and the only one passed through
    // escape_markup.
    draw_text(cr, escape_markup(title), SCREEN_W / 2.0, 88, name);
    // Copying the name style keeps its fill, outline colour and centring; only the size and
    // outline width change.
    TextStyle th = name;
    th.size = 22;
    th.outline = 2;
    draw_text(cr, theme_title(theme) + " land", SCREEN_W / 2.0, 136, th);

    // The panel reaches 14 px past the map on three sides and 42 px below it, which leaves room
    // for the legend placed 8 px under the map.
    paper_panel(cr, MAP_X - 14, MAP_Y - 14, MAP_W + 28, MAP_H + 56);
    if (map)
        minimap(cr, *map);
    else
        placeholder(cr);
    // The frame is stroked after the map so its line sits over the edges of the outer cells.
    cairo_rectangle(cr, MAP_X, MAP_Y, MAP_W, MAP_H);
    set_colour(cr, "ink");
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    legend(cr, MAP_Y + MAP_H + 8);

    // "space to start" on a paper label over the ground strip
    TextStyle go;
    go.size = 24;
    go.fill = colour("ink");
    double w, h;
    measure_text(cr, "to start", go, w, h);
    double cap = key_cap_width(cr, "space");
    // The key cap, a 14 px gap and the text are centred together. The panel adds 18 px on each
    // side and spans y - 8 to y + 44.
    double total = cap + 14 + w, x = (SCREEN_W - total) / 2, y = 542;
    paper_panel(cr, x - 18, y - 8, total + 36, 52);
    key_cap(cr, "space", x, y);
    // Puts the text's vertical middle at y + 18.
    draw_text(cr, "to start", x + cap + 14, y + 18 - h / 2, go);
}

}  // namespace

// Entry level - 1 is the card of that level; the paths are relative to the data folder.
std::vector<std::string> card_files()
{
    std::vector<std::string> files;
    for (int level = 1; level <= LEVEL_COUNT; level++)
        files.push_back("menus/level" + std::to_string(level) + ".mnu");
    return files;
}

// level must lie in 1..LEVEL_COUNT because it indexes the table directly. For example, level 5
// reads THEMES[4], which is "snow".
std::string fixed_theme(int level)
{
    static const char* THEMES[LEVEL_COUNT] = {"grass", "grass", "desert", "grass",  "snow",  "snow",  "grass",
                                              "desert", "snow", "desert", "grass",  "snow",  "desert", "grass",
                                              "snow",  "desert", "grass", "snow",   "desert", "grass"};
    return THEMES[level - 1];
}

// A missing or unreadable map only prints a note on stderr; the card is still written, with the
// placeholder. The canvas is RGB24 because cards are opaque, so write_bmp dropping alpha loses
// nothing.
void write_cards(const std::string& data_dir, const std::string& levels_dir)
{
    for (int level = 1; level <= LEVEL_COUNT; level++) {
        std::string path = levels_dir + "/level" + std::to_string(level) + ".map";
        std::optional<LevelMap> map = read_level_map(path);
        if (!map)
            std::fprintf(stderr, "eggwalk_art: %s not there yet, level card %d drawn without its minimap\n",
                         path.c_str(), level);
        Canvas c(SCREEN_W, SCREEN_H, CAIRO_FORMAT_RGB24);
        draw_card(c.cr, level, map);
        write_bmp(c.surface, data_dir + "/" + card_files()[level - 1]);
    }
}
