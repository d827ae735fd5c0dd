// sprites.cpp -- writes every sprite frame (hero, cat, eggs, charms) with its mask
#include "sprites.h"

#include "bmp_out.h"
#include "cat.h"
#include "charms.h"
#include "egg.h"
#include "hero.h"
#include "paint.h"

namespace {

constexpr int CELL_W = 100, CELL_H = 80;

// Each frame gets its own image and mask, numbered from 1. A count of 5 gives stem1.xqd to
// stem5.xqd and stem1-mask.xqd to stem5-mask.xqd.
SpriteSet numbered(const std::string& label, const std::string& stem, int count)
{
    SpriteSet set{label, {}, {}};
    for (int i = 1; i <= count; i++) {
        set.images.push_back(stem + std::to_string(i) + ".xqd");
        set.masks.push_back(stem + std::to_string(i) + "-mask.xqd");
    }
    return set;
}

// A charm has two frames sharing one mask, which is why its masks list holds a single path.
SpriteSet charm(const std::string& label, const std::string& stem)
{
    return {label, {stem + "1.xqd", stem + "2.xqd"}, {stem + "-mask.xqd"}};
}

// Writes one frame drawn by `draw` as image (colour x coverage) and mask (1 - coverage).
template <typename Draw>
void write_frame(const std::string& data_dir, const std::string& image, const std::string& mask, Draw draw)
{
    Canvas canvas(CELL_W, CELL_H);
    draw(canvas.cr);
    write_bmp(canvas.surface, data_dir + "/" + image);
    write_mask_bmp(canvas.surface, data_dir + "/" + mask);
}

}  // namespace

// write_sprites picks sets by position: 0-3 hero, 4-5 cat, 6 egg, 7 and 8 charms. Reordering this
// list changes which drawing is written to which file.
std::vector<SpriteSet> sprite_sets()
{
    return {
        numbered("Qo walking down", "sprites/zelbo/front/marlik", 5),
        numbered("Qo walking up", "sprites/zelbo/back/back", 7),
        numbered("Qo walking left", "sprites/zelbo/left/side", 8),
        numbered("Qo walking right", "sprites/zelbo/right/side", 8),
        numbered("Pelgor prowling right", "sprites/vesk/right/frame", 6),
        numbered("Pelgor prowling left", "sprites/vesk/left/frame", 6),
        numbered("Fip", "sprites/egg/egg", 4),
        charm("Truvo", "sprites/powerups/speed/truvo"),
        charm("Kax", "sprites/powerups/time/kax"),
    };
}

void write_sprites(const std::string& data_dir)
{
    std::vector<SpriteSet> sets = sprite_sets();
    // The facings follow the order of the first four sets: down, up, left, right.
    const Facing hero_facings[] = {Facing::Down, Facing::Up, Facing::Left, Facing::Right};
    for (int s = 0; s < 4; s++) {
        const SpriteSet& set = sets[s];
        int n = (int)set.images.size();
        // The animation phase is i/n, running from 0 up to (n-1)/n; five frames give 0, 0.2, 0.4,
        // 0.6 and 0.8.
        for (int i = 0; i < n; i++)
            write_frame(data_dir, set.images[i], set.masks[i],
                        [&](cairo_t* cr) { draw_hero(cr, hero_facings[s], (double)i / n); });
    }
    for (int s = 4; s < 6; s++) {
        const SpriteSet& set = sets[s];
        int n = (int)set.images.size();
        // Set 5 is the left-prowling cat, drawn by mirroring the same drawing used for set 4.
        bool left = s == 5;
        for (int i = 0; i < n; i++)
            write_frame(data_dir, set.images[i], set.masks[i], [&](cairo_t* cr) {
                if (left) {
                    // Translating by CELL_W and then scaling x by -1 maps x to 100 - x, so the
                    // flipped cat stays inside the cell.
                    cairo_translate(cr, CELL_W, 0);
                    cairo_scale(cr, -1, 1);
                }
                draw_cat(cr, (double)i / n);
            });
    }
    // egg: upright, lean left, upright with a full sparkle, lean right
    const double tilts[] = {0, -0.14, 0, 0.14};
    const double shines[] = {0.3, 0, 1, 0};
    const SpriteSet& eggs = sets[6];
    // There are four egg frames, each taking one entry of tilts and shines.
    for (int i = 0; i < 4; i++)
        write_frame(data_dir, eggs.images[i], eggs.masks[i],
                    [&](cairo_t* cr) { draw_egg(cr, tilts[i], shines[i]); });

    const SpriteSet& truvo = sets[7];
    // write_charm is handed complete paths, so data_dir is prefixed here; write_frame adds it
    // itself.
    write_charm(draw_truvo, data_dir + "/" + truvo.images[0], data_dir + "/" + truvo.images[1],
                data_dir + "/" + truvo.masks[0]);
    const SpriteSet& kax = sets[8];
    write_charm(draw_kax, data_dir + "/" + kax.images[0], data_dir + "/" + kax.images[1],
                data_dir + "/" + kax.masks[0]);
}
