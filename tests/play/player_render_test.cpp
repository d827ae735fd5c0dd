// Where the player figure lands on the screen as the map scrolls, read back from what OpenGL drew.
#include <gtest/gtest.h>

#include "game_reset.h"
#include "gl_window.h"
#include "level/level_grid.h"
#include "play/player.h"

namespace {

const Rgb FIGURE = {255, 0, 0};

// Frame 0 of the front set as a solid figure filling its whole 100 x 80 cell:
// a black mask and a red image, so the quad's edges are sharp on screen.
void give_player_a_solid_figure()
{
    const GLubyte black[4] = {0, 0, 0, 0};
    const GLubyte red[4] = {FIGURE.r, FIGURE.g, FIGURE.b, 0};
    PlayerSpriteSet& front = player_sprites.front;
    glGenTextures(1, &front.masks[0]);
    glGenTextures(1, &front.images[0]);
    glBindTexture(GL_TEXTURE_2D, front.masks[0]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, black);
    glBindTexture(GL_TEXTURE_2D, front.images[0]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, red);
}

struct PlacementCase {
    Offset world_offset;
    int left, bottom;  // where the figure's lower-left corner must land
};

TEST(PlayerOnScreen, TheFigureDriftsOnePixelPerWholeCellOfScrollTruncatedTowardZero)
{
    const PlacementCase cases[] = {
        {{-688, -550}, 318, 256},  // the start cell (10, 10) under the player
        {{312, 250}, 309, 247},    // the start cell (0, 0) under the player
        {{50, 40}, 312, 250},      // less than a cell of scroll: no drift either way
    };
    enter_test_asset_tree();
    reset_game_state();
    open_test_window();
    give_player_a_solid_figure();
    player_state.current = &player_sprites.front;
    for (const PlacementCase& c : cases) {
        open_test_window();
        glColor3f(1, 1, 1);
        level_state.world_offset = c.world_offset;
        player_state.frame = 0;
        draw_player();
        int right = c.left + CELL_WIDTH - 1, top = c.bottom + CELL_HEIGHT - 1;
        const struct {
            int x, y;
            bool figure;
            const char* what;
        } probes[] = {
            {c.left, c.bottom, true, "lower-left corner"},
            {right, top, true, "upper-right corner"},
            {c.left - 1, c.bottom, false, "left of the figure"},
            {c.left, c.bottom - 1, false, "below the figure"},
            {right + 1, top, false, "right of the figure"},
            {right, top + 1, false, "above the figure"},
        };
        for (const auto& p : probes) {
            Rgb seen = pixel_at(p.x, p.y);
            Rgb expected = p.figure ? FIGURE : Rgb{0, 0, 0};
            EXPECT_TRUE(near_colour(seen, expected))
                << p.what << " at (" << p.x << ", " << p.y << ") for world offset (" << c.world_offset.x << ", "
                << c.world_offset.y << "): seen " << (int)seen.r << "," << (int)seen.g << "," << (int)seen.b;
        }
    }
}

}  // namespace
