// review.cpp -- pictures for looking the art over: a labelled contact sheet and blue-less play previews
#include "review.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "bmp_out.h"
#include "cards.h"
#include "hud.h"
#include "paint.h"
#include "screens.h"
#include "slides.h"
#include "sprites.h"
#include "terrain.h"
#include "text.h"

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The returned pointer owns the surface read_bmp gives back and destroys it with
// cairo_surface_destroy when it goes out of scope.
SurfacePtr load(const std::string& data_dir, const std::string& file)
{
    return SurfacePtr(read_bmp(data_dir + "/" + file), cairo_surface_destroy);
}

// ---- play preview: the game's blend maths, pixel by pixel ----

struct Pixels {
    cairo_surface_t* s;
    std::uint32_t& at(int x, int y)
    {
        // Rows are stride bytes apart, so the row start is found in bytes before indexing by x.
        // Callers flush before reading and mark the surface dirty after writing, as
        // write_play_preview does.
        return ((std::uint32_t*)(cairo_image_surface_get_data(s) + (std::size_t)y * cairo_image_surface_get_stride(s)))[x];
    }
    int w() const { return cairo_image_surface_get_width(s); }
    int h() const { return cairo_image_surface_get_height(s); }
};

// Extracts one 8-bit channel: shift 16 gives red, 8 green and 0 blue in cairo's 32-bit pixel
// layout.
int ch(std::uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// Every world texture is drawn in yellow under GL_MODULATE: blue goes.
void draw_world_tile(Pixels dst, Pixels tile, int x0, int y0)
{
    for (int y = 0; y < tile.h(); y++)
        for (int x = 0; x < tile.w(); x++) {
            int dx = x0 + x, dy = y0 + y;
            if (dx < 0 || dy < 0 || dx >= dst.w() || dy >= dst.h())
                continue;
            // Keeps red and green, zeroes blue and sets the top byte to FF, so a tile pixel
            // 0x00336699 lands as 0xFF336600. The tile replaces what is under it, with no
            // blending.
            dst.at(dx, dy) = 0xFF000000u | (tile.at(x, y) & 0x00FFFF00u);
        }
}

// Mask multiplies what is there, then the image adds on top (blue removed).
void draw_world_sprite(Pixels dst, Pixels image, Pixels mask, int x0, int y0)
{
    // The mask is read at the image's coordinates, so it must be at least as large as the image.
    // Pixels falling outside dst are skipped.
    for (int y = 0; y < image.h(); y++)
        for (int x = 0; x < image.w(); x++) {
            int dx = x0 + x, dy = y0 + y;
            if (dx < 0 || dy < 0 || dx >= dst.w() || dy >= dst.h())
                continue;
            std::uint32_t d = dst.at(dx, dy), m = mask.at(x, y), i = image.at(x, y);
            // Worked red channel: dst 200, mask 128 and image 50 give 200 * 128 / 255 = 100 in
            // integer maths, plus 50 = 150. Sums over 255 are clamped. Blue only takes the
            // multiply, never the image's blue.
            int r = std::min(255, ch(d, 16) * ch(m, 16) / 255 + ch(i, 16));
            int g = std::min(255, ch(d, 8) * ch(m, 8) / 255 + ch(i, 8));
            int b = ch(d, 0) * ch(m, 0) / 255;
            dst.at(dx, dy) = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
}

void draw_plain(Pixels dst, Pixels src, int x0, int y0)
{
    for (int y = 0; y < src.h(); y++)
        for (int x = 0; x < src.w(); x++)
            if (x0 + x >= 0 && y0 + y >= 0 && x0 + x < dst.w() && y0 + y < dst.h())
                dst.at(x0 + x, y0 + y) = src.at(x, y);
}

// Mock surroundings of the start cell, top row first; the hero stands at column 4, row 4.
const char* MOCK_MAPS[3][9] = {
    {"TT..~~~..", "T..~~~~.o", "..o.~~..T", "#....>..T", "..C....o.", ".....+..#", "T.o...##.", "TT...o...", "TTT......"},
    {"TT..~~~..", "T...~~~.o", "..o.~~..T", "#....>..#", ".o....C..", ".....+..#", "T.o...##.", "TT...o...", "T~~......"},
    {"TT..~~~..", "T..~~~~.o", "..o.~~..T", "#....>...", "..C....o.", ".....+..#", "#.o...##.", "TT...o..~", "T......~~"},
};

void write_play_preview(const std::string& data_dir, Theme theme, int hero_set, const std::string& path)
{
    Canvas out(SCREEN_W, SCREEN_H, CAIRO_FORMAT_RGB24);
    cairo_set_source_rgb(out.cr, 0, 0, 0);
    cairo_paint(out.cr);
    // The flush here and the mark_dirty before writing bracket the direct pixel writes through
    // Pixels.
    cairo_surface_flush(out.surface);
    Pixels dst{out.surface};

    std::string folder = "sprites/" + theme_name(theme) + "/";
    SurfacePtr ground = load(data_dir, folder + tile_file(theme, Tile::Ground));
    SurfacePtr water = load(data_dir, folder + tile_file(theme, Tile::Water));
    SurfacePtr rocks = load(data_dir, folder + tile_file(theme, Tile::Rocks));
    SurfacePtr tree = load(data_dir, folder + tile_file(theme, Tile::Tree));
    std::vector<SpriteSet> sets = sprite_sets();
    auto sprite = [&](const SpriteSet& set, int frame, int x, int y) {
        SurfacePtr image = load(data_dir, set.images[frame]);
        // Each call reloads both files. A set with fewer masks than frames reuses its last mask:
        // with one mask, frame 3 uses masks[0].
        SurfacePtr mask = load(data_dir, set.masks[std::min<std::size_t>(frame, set.masks.size() - 1)]);
        draw_world_sprite(dst, {image.get()}, {mask.get()}, x, y);
    };

    int frame = 0;
    for (int r = 0; r < 9; r++)
        for (int c = 0; c < 9; c++) {
            // The start cell's lower-left corner is at (312, 250) in the window, origin bottom left.
            int x = 312 + (c - 4) * 100, y = (SCREEN_H - 250 - 80) + (r - 4) * 80;
            // Rows of MOCK_MAPS are picked by the theme's integer value, so each theme passed in
            // must convert to 0, 1 or 2. With 100 by 80 cells, column 0 starts at x = -88, and the
            // per-pixel clipping drops the part off the left edge.
            char cell = MOCK_MAPS[(int)theme][r][c];
            // T, # and ~ pick tree, rocks and water. Every other character, the sprite markers
            // included, is laid on ground first.
            cairo_surface_t* tile = cell == 'T' ? tree.get() : cell == '#' ? rocks.get() : cell == '~' ? water.get() : ground.get();
            draw_world_tile(dst, {tile}, x, y);
            // Successive o cells take frames 0, 1, 2 and 3 and then wrap. A C cell uses sets[4] up
            // to the hero's column and sets[5] to its right.
            if (cell == 'o')
                sprite(sets[6], frame++ % 4, x, y);
            else if (cell == 'C')
                sprite(sets[4 + (c > 4)], 2, x, y);
            else if (cell == '>')
                sprite(sets[7], 0, x, y);
            else if (cell == '+')
                sprite(sets[8], 1, x, y);
        }
    sprite(sets[hero_set], 1, 312, SCREEN_H - 250 - 80);

    // The HUD is drawn as is, over the bottom of the map: clock 3:01, 12 eggs.
    std::vector<std::string> hud = hud_files();
    // hud_files is read by position: entry 0 is the banner, digit d is entry 1 + d, and entry 11
    // is the colon. Every piece is drawn at the banner's top row, by.
    SurfacePtr banner = load(data_dir, hud[0]);
    int by = SCREEN_H - BANNER_H;
    draw_plain(dst, {banner.get()}, 0, by);
    auto digit = [&](int d, int x) {
        SurfacePtr image = load(data_dir, hud[1 + d]);
        draw_plain(dst, {image.get()}, x, by);
    };
    SurfacePtr colon = load(data_dir, hud[11]);
    digit(3, HUD_CLOCK_X);
    draw_plain(dst, {colon.get()}, HUD_CLOCK_X + DIGIT_W, by);
    digit(0, HUD_CLOCK_X + DIGIT_W + COLON_W);
    digit(1, HUD_CLOCK_X + 2 * DIGIT_W + COLON_W);
    digit(1, HUD_EGGS_X);
    digit(2, HUD_EGGS_X + DIGIT_W);
    cairo_surface_mark_dirty(out.surface);
    write_png(out.surface, path);
}

// ---- contact sheet ----

constexpr double SHEET_W = 1700, MARGIN = 16, GAP = 12, LABEL_H = 16, HEADER_H = 40;

struct Item {
    SurfacePtr picture;
    std::string label;
    double scale;
    int repeat;  // tiles are shown 2 x 2 to show that their edges meet
};

struct Section {
    std::string title;
    std::vector<Item> items;
};

double item_w(const Item& i) { return cairo_image_surface_get_width(i.picture.get()) * i.scale * i.repeat; }
double item_h(const Item& i) { return cairo_image_surface_get_height(i.picture.get()) * i.scale * i.repeat; }

// Lays everything out row by row; with draw off it only measures the height.
double lay_out(cairo_t* cr, std::vector<Section>& sections, bool draw)
{
    TextStyle head;
    head.size = 24;
    head.fill = {1, 1, 1};
    TextStyle label;
    label.size = 11;
    label.bold = false;
    label.fill = {0.8, 0.8, 0.8};
    // Both passes take the same path, since draw only guards painting, so the height measured
    // first fits the sheet drawn second.
    double y = MARGIN;
    for (Section& section : sections) {
        if (draw)
            draw_text(cr, escape_markup(section.title), MARGIN, y, head);
        y += HEADER_H;
        double x = MARGIN, row_h = 0;
        for (Item& item : section.items) {
            double w = item_w(item), h = item_h(item) + LABEL_H;
            // Wraps when the item would cross the right margin, but never on a row's first item,
            // so an item wider than the sheet still gets a row of its own.
            if (x + w > SHEET_W - MARGIN && x > MARGIN) {
                x = MARGIN;
                y += row_h + GAP;
                row_h = 0;
            }
            if (draw) {
                cairo_save(cr);
                cairo_translate(cr, x, y);
                // Pictures are painted in their own units and scaled here. Copies are offset by
                // whole picture sizes before scaling, so repeats meet edge to edge, and each paint
                // covers one copy because the surface pattern does not extend past its edges.
                cairo_scale(cr, item.scale, item.scale);
                double tw = cairo_image_surface_get_width(item.picture.get());
                double th = cairo_image_surface_get_height(item.picture.get());
                for (int ry = 0; ry < item.repeat; ry++)
                    for (int rx = 0; rx < item.repeat; rx++) {
                        cairo_set_source_surface(cr, item.picture.get(), rx * tw, ry * th);
                        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                        cairo_paint(cr);
                    }
                cairo_restore(cr);
                cairo_rectangle(cr, x - 0.5, y - 0.5, w + 1, item_h(item) + 1);
                cairo_set_source_rgb(cr, 0.35, 0.35, 0.4);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
                draw_text(cr, escape_markup(item.label), x, y + item_h(item) + 1, label);
            }
            // Narrow items still advance at least 90 pixels so their labels have room. row_h
            // includes the label strip.
            x += std::max(w, 90.0) + GAP;
            row_h = std::max(row_h, h);
        }
        y += row_h + GAP * 2;
    }
    return y + MARGIN;
}

std::string base_name(const std::string& path)
{
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // kept.
    return path.substr(path.find_last_of('/') + 1);
}

void write_contact_sheet(const std::string& data_dir, const std::string& path)
{
    std::vector<Section> sections;
    auto add = [&](Section& s, const std::string& file, double scale, int repeat, const std::string& label) {
        s.items.push_back({load(data_dir, file), label, scale, repeat});
    };
    for (const SpriteSet& set : sprite_sets()) {
        Section s{set.label + " (image, mask)", {}};
        for (std::size_t i = 0; i < set.images.size(); i++) {
            add(s, set.images[i], 1, 1, base_name(set.images[i]));
            // When every image has its own mask, each mask is listed after its image. Otherwise
            // only the first image is followed by masks[0].
            if (set.masks.size() == set.images.size() || i == 0)
                add(s, set.masks[i], 1, 1, base_name(set.masks[i]));
        }
        sections.push_back(std::move(s));
    }
    Section tiles{"Terrain (each tile repeated 2 x 2)", {}};
    for (const std::string& file : terrain_files())
        add(tiles, file, 1, 2, file.substr(8));
    sections.push_back(std::move(tiles));
    Section hud{"HUD banner, digits and colon", {}};
    for (const std::string& file : hud_files())
        add(hud, file, 1, 1, base_name(file));
    sections.push_back(std::move(hud));
    Section slides{"Opening slides (half size)", {}};
    for (const std::string& file : slide_files())
        add(slides, file, 0.5, 1, base_name(file));
    sections.push_back(std::move(slides));
    Section screens{"Screens and level cards (quarter size)", {}};
    for (const std::string& file : screen_files())
        add(screens, file, 0.3, 1, base_name(file));
    for (const std::string& file : card_files())
        add(screens, file, 0.3, 1, base_name(file));
    sections.push_back(std::move(screens));

    double height;
    {
        // Measuring on a one-pixel canvas first gives the height for the real sheet, which is then
        // painted dark grey and laid out again with drawing on.
        Canvas measure(1, 1);
        height = lay_out(measure.cr, sections, false);
    }
    Canvas sheet((int)SHEET_W, (int)height, CAIRO_FORMAT_RGB24);
    cairo_set_source_rgb(sheet.cr, 0.12, 0.12, 0.14);
    cairo_paint(sheet.cr);
    lay_out(sheet.cr, sections, true);
    write_png(sheet.surface, path);
}

}  // namespace

std::vector<std::string> review_files()
{
    return {"contact-sheet.png", "play-preview.png", "play-preview-snow.png", "play-preview-desert.png"};
}

void write_review(const std::string& data_dir, const std::string& out_dir)
{
    write_contact_sheet(data_dir, out_dir + "/contact-sheet.png");
    // Each theme preview stands a different sprite set in as the hero: 3 for grass, 0 for snow and
    // 2 for desert.
    write_play_preview(data_dir, Theme::Grass, 3, out_dir + "/play-preview.png");
    write_play_preview(data_dir, Theme::Snow, 0, out_dir + "/play-preview-snow.png");
    write_play_preview(data_dir, Theme::Desert, 2, out_dir + "/play-preview-desert.png");
}
