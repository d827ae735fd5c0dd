// The HUD as drawn: the egg count and the clock, digit by digit where they belong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "asset_tree.h"
#include "game_reset.h"
#include "gl_window.h"
#include "level/hud.h"
#include "level/themes.h"

namespace {

// Test digits are 20 wide and 16 high; the colon is 10 wide.
constexpr int W0 = 20;
constexpr int WC = 10;

Rgb digit_colour(int d) { return picture_colour("sprites/grass/banner/" + std::to_string(d) + ".xqd"); }
Rgb colon_colour() { return picture_colour("sprites/grass/banner/colon.xqd"); }

struct Glyph {
    int x;        // left edge of the position
    int digit;    // -1: the colon
};

struct HudCase {
    const char* name;
    bool clock;
    int value;
    std::vector<Glyph> glyphs;  // an empty list: nothing drawn
};

class Hud : public testing::Test {
protected:
    void SetUp() override
    {
        enter_test_asset_tree();
        reset_game_state();
        open_test_window();
        load_theme(THEME_GRASS);
    }
};

TEST_F(Hud, NumbersAndTheClockLandWhereTheyBelong)
{
    const int E = HUD_EGGS_X;
    const int C = HUD_CLOCK_X;
    const HudCase cases[] = {
        {"7 eggs", false, 7, {{E, 7}}},
        {"10 eggs", false, 10, {{E, 1}, {E + W0, 0}}},
        {"99 eggs", false, 99, {{E, 9}, {E + W0, 9}}},
        {"a negative count shows 0", false, -3, {{E, 0}}},
        {"100 and above show 99", false, 150, {{E, 9}, {E + W0, 9}}},
        {"1:05", true, 65, {{C, 1}, {C + W0, -1}, {C + W0 + WC, 0}, {C + W0 + WC + W0, 5}}},
        {"0:00", true, 0, {{C, 0}, {C + W0, -1}, {C + W0 + WC, 0}, {C + W0 + WC + W0, 0}}},
        {"3:01", true, 181, {{C, 3}, {C + W0, -1}, {C + W0 + WC, 0}, {C + W0 + WC + W0, 1}}},
        {"-1 draws nothing", true, -1, {}},
    };
    for (const HudCase& c : cases) {
        open_test_window();
        if (c.clock)
            draw_clock(HUD_CLOCK_X, HUD_Y, c.value);
        else
            draw_number(HUD_EGGS_X, HUD_Y, c.value);
        for (const Glyph& g : c.glyphs) {
            Rgb expected = g.digit < 0 ? colon_colour() : digit_colour(g.digit);
            int probe_x = g.x + (g.digit < 0 ? WC : W0) / 2;
            Rgb seen = pixel_at(probe_x, 8);
            EXPECT_TRUE(near_colour(seen, expected)) << c.name << ": glyph " << g.digit << " at x " << g.x;
        }
        int x_from = c.clock ? HUD_CLOCK_X : HUD_EGGS_X;
        int drawn_width = 0;
        for (const Glyph& g : c.glyphs)
            drawn_width = std::max(drawn_width, g.x - x_from + (g.digit < 0 ? WC : W0));
        // Nothing beyond the last glyph, and nothing at all for a negative clock.
        EXPECT_TRUE(near_colour(pixel_at(x_from + drawn_width + 2, 8), {0, 0, 0})) << c.name;
    }
}

}  // namespace
