// Skipping the drawing of off-screen cells changes nothing a player could notice.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <vector>

#include "game_reset.h"
#include "gl_window.h"
#include "level/level_grid.h"
#include "level/themes.h"
#include "play/cell_sprites.h"
#include "play/play_frame.h"
#include "play/player.h"
#include "play/random.h"

namespace {

struct RunResult {
    std::vector<int> records;           // every animation field, then the prowler facing
    int next_random;                    // the generator's next value
    std::vector<unsigned char> pixels;  // the last frame
};

void place_sprites()
{
    // Sprites on screen and far off it in every direction.
    const int codes[] = {CELL_EGG, CELL_PROWLER, CELL_SPEED, CELL_TIME, 3, CELL_EGG};
    int i = 0;
    for (int row = 1; row < GRID_ROWS; row += 5) {
        for (int column = 1; column < GRID_COLUMNS; column += 7)
            level_state.grid.cells[row * GRID_COLUMNS + column] = codes[i++ % 6];
    }
}

std::vector<int> animation_records()
{
    std::vector<int> out;
    for (const SpriteAnim* a : {&cell_sprites.egg_anim, &cell_sprites.prowler_anim, &cell_sprites.speed_anim,
                                &cell_sprites.time_anim})
        out.insert(out.end(), {a->pause, a->frame_count, a->frame, a->counter, a->delay});
    out.push_back(cell_sprites.prowler_facing_right);
    return out;
}

RunResult run_frames(bool skip)
{
    reset_game_state();
    open_test_window();
    load_player_sprites();
    load_egg_sprites();
    load_prowler_sprites();
    load_powerup_sprites();
    // The loaders rolled the start values again: start from the same state either way.
    reset_random();
    init_egg_anim();
    init_prowler_anim();
    init_powerup_anims();
    cell_sprites.egg_anim.delay = 3;  // quick frames, so wraps and turns happen within the run
    cell_sprites.prowler_anim.delay = 2;
    cell_sprites.speed_anim.delay = 5;
    level_state.start_offset = {-1000, -800};
    load_theme(THEME_SNOW);
    place_sprites();
    set_offscreen_cell_skip(skip);
    for (int frame = 0; frame < 120; frame++) {
        for (int key = 0; key < 3; key++)
            on_arrow_key(frame % 40 < 20 ? GLUT_KEY_RIGHT : GLUT_KEY_UP, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        draw_world();
        draw_player();
    }
    RunResult result{animation_records(), game_rand(), std::vector<unsigned char>(800 * 600 * 3)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, result.pixels.data());
    set_offscreen_cell_skip(true);
    return result;
}

TEST(OffscreenSkip, RecordsRandomSequenceAndPixelsMatchDrawingEveryCell)
{
    enter_test_asset_tree();
    RunResult every_cell = run_frames(false);
    RunResult skipping = run_frames(true);
    EXPECT_EQ(skipping.records, every_cell.records);
    EXPECT_EQ(skipping.next_random, every_cell.next_random);
    EXPECT_TRUE(skipping.pixels == every_cell.pixels) << "the frames differ";
    close_audio_completely();
}

}  // namespace
