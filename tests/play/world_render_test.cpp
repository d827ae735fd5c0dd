// The play screen as drawn: cell geometry, terrain of each theme, masked sprites, no blue.
#include <gtest/gtest.h>

#include "asset_tree.h"
#include "game_reset.h"
#include "gl_window.h"
#include "level/level_grid.h"
#include "level/themes.h"
#include "play/cell_sprites.h"
#include "play/play_frame.h"
#include "play/player.h"

namespace {

// Each test opens a fresh GL window and loads the grass theme with eggs_left at 0.
class World : public testing::Test {
protected:
    void SetUp() override
    {
        enter_test_asset_tree();
        reset_game_state();
        open_test_window();
        load_theme(THEME_GRASS);
        level_state.eggs_left = 0;
    }
    // Audio is closed after each test so the next test starts with it closed.
    void TearDown() override { close_audio_completely(); }

    // The expected colour of a terrain tile is its picture's colour with blue removed, matching
    // what the play screen draws.
    static Rgb tile(const char* path) { return without_blue(picture_colour(path)); }
    void expect_pixel(int x, int y, Rgb expected, const char* what)
    {
        Rgb seen = pixel_at(x, y);
        EXPECT_TRUE(near_colour(seen, expected))
            << what << " at (" << x << ", " << y << "): expected " << (int)expected.r << "," << (int)expected.g << ","
            << (int)expected.b << " seen " << (int)seen.r << "," << (int)seen.g << "," << (int)seen.b;
    }
    // Same row-major indexing as the grid uses: row times GRID_COLUMNS plus column.
    void set_cell(int column, int row, int code) { level_state.grid.cells[row * GRID_COLUMNS + column] = code; }
};

// With cells 100 x 80, 10 * 100 - 688 = 312 and 10 * 80 - 550 = 250. The opposite corner is 99 and
// 79 pixels further, at (411, 329).
TEST_F(World, CellTenTenLandsWithItsLowerLeftCornerAt312By250)
{
    set_cell(10, 10, CELL_ROCK);
    level_state.world_offset = {-688, -550};
    draw_world();
    Rgb rock = tile("sprites/grass/rocks.xqd");
    Rgb grass = tile("sprites/grass/grass.xqd");
    expect_pixel(312, 250, rock, "lower-left corner of cell (10, 10)");
    expect_pixel(411, 329, rock, "upper-right corner of cell (10, 10)");
    expect_pixel(311, 250, grass, "left of the cell");
    expect_pixel(412, 250, grass, "right of the cell");
    expect_pixel(312, 249, grass, "below the cell");
    expect_pixel(312, 330, grass, "above the cell");
}

struct ThemeCase {
    int theme;
    const char* ground;
    const char* tree;
    const char* rocks;
    const char* water;
};

TEST_F(World, EachThemeDrawsItsOwnTilesAndTheHudStaysTheGrassBanner)
{
    const ThemeCase cases[] = {
        {THEME_GRASS, "sprites/grass/grass.xqd", "sprites/grass/trees.xqd", "sprites/grass/rocks.xqd",
         "sprites/grass/water.xqd"},
        {THEME_SNOW, "sprites/snow/snow.xqd", "sprites/snow/igloo.xqd", "sprites/snow/snow-rocks.xqd",
         "sprites/snow/ice.xqd"},
        {THEME_DESERT, "sprites/desert/sand.xqd", "sprites/desert/cactus.xqd", "sprites/desert/desert-rocks.xqd",
         "sprites/desert/oasis.xqd"},
    };
    for (const ThemeCase& c : cases) {
        open_test_window();
        level_state.start_offset = {312, 250};  // cell (0, 0) at (312, 250)
        load_theme(c.theme);
        set_cell(1, 0, CELL_TREE);
        set_cell(2, 0, CELL_ROCK);
        set_cell(3, 0, CELL_WATER);
        set_cell(4, 0, 12);  // outside the codes: ground
        draw_world();
        // The probes at y 290 lie 40 px into row 0, and x 350, 450 and so on lie 38 px into cells
        // 0 to 4.
        expect_pixel(350, 290, tile(c.ground), c.ground);
        expect_pixel(450, 290, tile(c.tree), c.tree);
        expect_pixel(550, 290, tile(c.rocks), c.rocks);
        expect_pixel(650, 290, tile(c.water), c.water);
        expect_pixel(750, 290, tile(c.ground), c.ground);
        // The banner is compared with its raw picture colour, blue included, and it comes from the
        // grass tree under every theme.
        expect_pixel(5, 10, picture_colour("sprites/grass/banner/grassBanner.xqd"), "the banner keeps its blue");
    }
}

TEST_F(World, AMaskedSpriteKeepsTheGroundWhereItsMaskIsWhiteAndShowsItsImageWhereBlack)
{
    load_egg_sprites();
    // With a zero offset, cell (0, 0) covers x 0..99 and y 0..79, so the probes below are cell
    // coordinates.
    set_cell(0, 0, CELL_EGG);
    level_state.world_offset = {0, 0};
    cell_sprites.egg_anim.frame = 0;
    draw_world();
    // The test sprites' figure covers the middle of the cell: texels 3..6 of 10
    // across (x 30..69) and rows 2..5 of 8 counted from the top (y 16..47).
    const char* frame = "sprites/egg/egg1.xqd";
    // (50, 40) falls inside the figure's block. (10, 40) is left of x 30 and (50, 75) is above it,
    // so both show ground.
    expect_pixel(50, 40, tile(frame), "the egg's figure");
    expect_pixel(10, 40, tile("sprites/grass/grass.xqd"), "ground beside the egg");
    expect_pixel(50, 75, tile("sprites/grass/grass.xqd"), "ground above the egg");
}

TEST_F(World, EveryTexturedPixelOfThePlayScreenHasNoBlue)
{
    // Row 3 cycles through three consecutive codes starting at CELL_TREE across eight columns.
    for (int column = 0; column < 8; column++)
        set_cell(column, 3, CELL_TREE + column % 3);
    load_player_sprites();
    load_egg_sprites();
    load_prowler_sprites();
    load_powerup_sprites();
    set_cell(2, 2, CELL_EGG);
    set_cell(3, 2, CELL_PROWLER);
    set_cell(4, 2, CELL_SPEED);
    set_cell(5, 2, CELL_TIME);
    level_state.world_offset = {0, 0};
    draw_world();
    draw_player();
    // Every seventh pixel is sampled; up to 8 of blue is tolerated for blending. ASSERT stops at
    // the first blue pixel instead of reporting thousands.
    for (int y = 20; y < 600; y += 7) {  // above the 16-pixel test banner
        for (int x = 0; x < 800; x += 7)
            ASSERT_LE(pixel_at(x, y).b, 8) << "blue at (" << x << ", " << y << ")";
    }
}

}  // namespace
