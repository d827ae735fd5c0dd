// Cell sprites: the start-up rolls, the prowler's facing, and records shared by every cell.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <vector>

#include "game_reset.h"
#include "level/level_grid.h"
#include "play/cell_sprites.h"
#include "play/play_frame.h"
#include "play/random.h"

namespace {

using StartValues = std::array<int, 7>;

// Resets the generator first, so the seven values depend only on the order of the three init
// calls; the array lists them in that roll order.
StartValues rolled_start_values()
{
    reset_random();
    init_egg_anim();
    init_prowler_anim();
    init_powerup_anims();
    const CellSprites& s = cell_sprites;
    return {s.egg_anim.pause, s.egg_anim.frame, s.prowler_anim.frame, s.time_anim.pause,
            s.time_anim.frame, s.speed_anim.pause, s.speed_anim.frame};
}

// The start values as a separate process computes them.
StartValues start_values_in_child_process()
{
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    // The child computes the values in a fresh process and sends the seven ints raw through the
    // pipe; _exit skips the test framework's exit handlers in the copy.
    pid_t child = fork();
    if (child == 0) {
        StartValues values = rolled_start_values();
        ssize_t ignored = write(fds[1], values.data(), sizeof values);
        (void)ignored;
        _exit(0);
    }
    // Closing the parent's write end lets read see end of file if the child dies before writing,
    // and the short read then fails the check.
    close(fds[1]);
    StartValues values{};
    EXPECT_EQ(read(fds[0], values.data(), sizeof values), (ssize_t)sizeof values);
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return values;
}

TEST(CellSprites, EveryRunRollsTheSameStartValuesInTheDocumentedOrder)
{
    // The generator's first seven values are 41, 18467, 6334, 26500, 19169,
    // 15724, 11478: egg pause and frame, prowler frame, time pause and frame,
    // speed pause and frame.
    const StartValues expected = {pause_for(41), frame_for(18467, 4), frame_for(6334, 4), pause_for(26500),
                                  frame_for(19169, 2), pause_for(15724), frame_for(11478, 2)};
    // Pins the rolls to numbers, e.g. pause_for(41) gives 202 and frame_for(18467, 4) gives frame
    // 2; two separate children must both match.
    EXPECT_EQ(expected, (StartValues{202, 2, 0, 1898, 1, 1207, 0}));
    EXPECT_EQ(start_values_in_child_process(), expected);
    EXPECT_EQ(start_values_in_child_process(), expected);
}

TEST(CellSprites, RollEdges)
{
    EXPECT_EQ(pause_for(0), 200);
    EXPECT_EQ(pause_for(32767), 2299);
    EXPECT_EQ(frame_for(32767, 4), 3);
    // 8191 and 8192 are where frame_for with four frames moves from frame 0 to frame 1.
    EXPECT_EQ(frame_for(8191, 4), 0);
    EXPECT_EQ(frame_for(8192, 4), 1);
    for (int r = 0; r <= GAME_RAND_MAX; r++)
        ASSERT_LT(frame_for(r, 4), 4) << "a prowler could start on frame 4 or 5 for r = " << r;
}

TEST(CellSprites, ProwlerFacesRightFromTheRolledFrameThenAlternatesEachCycle)
{
    reset_game_state();
    cell_sprites.prowler_anim.frame = 2;
    cell_sprites.prowler_anim.delay = 0;  // one draw per frame keeps the sequence short
    std::vector<std::pair<bool, int>> drawn;
    // Starting on frame 2, four draws cover frames 2 to 5 facing right, then each six-frame cycle
    // flips the facing: left, right, then two draws facing left.
    for (int i = 0; i < 4 + 6 + 6 + 2; i++) {
        draw_prowler();
        // After a draw the record already holds the next frame, so the frame shown is one less.
        int shown = cell_sprites.prowler_anim.frame - 1;
        drawn.push_back({cell_sprites.prowler_facing_right, shown});
    }
    std::vector<std::pair<bool, int>> expected;
    for (int f = 2; f < 6; f++) expected.push_back({true, f});
    for (int f = 0; f < 6; f++) expected.push_back({false, f});
    for (int f = 0; f < 6; f++) expected.push_back({true, f});
    for (int f = 0; f < 2; f++) expected.push_back({false, f});
    EXPECT_EQ(drawn, expected);
}

TEST(CellSprites, EachEggOnTheMapStepsTheSharedRecordOncePerFrameWithItsOwnPauseRoll)
{
    reset_game_state();
    for (int column : {3, 20, 40})
        level_state.grid.cells[5 * GRID_COLUMNS + column] = CELL_EGG;
    level_state.grid.cells[6 * GRID_COLUMNS + 7] = CELL_SPEED;
    level_state.eggs_left = 3;
    SpriteAnim egg_before = cell_sprites.egg_anim;
    SpriteAnim speed_before = cell_sprites.speed_anim;

    draw_world();

    // Three eggs step the shared egg record three times; the single speed charm steps its record
    // once.
    EXPECT_EQ(cell_sprites.egg_anim.counter, egg_before.counter + 3);
    EXPECT_EQ(cell_sprites.speed_anim.counter, speed_before.counter + 1);
    EXPECT_EQ(cell_sprites.prowler_anim.counter, 0) << "no prowler on the map: its record stands still";
    // Seven start-up rolls, then one pause roll per egg drawn.
    int next_value = game_rand();
    reset_random();
    for (int i = 0; i < 7 + 3; i++)
        game_rand();
    EXPECT_EQ(next_value, game_rand());
}

}  // namespace
