// The player: steps, Shift, obstacles, and the walking animation counted in key events.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include "game_reset.h"
#include "level/level_grid.h"
#include "play/player.h"
#include "core/key_modifiers.h"

namespace {

// The fixture puts the player on cell (10, 10) with world offset {-688, -550}. It gives the four
// sprite sets different frame counts so a test can tell which set is current.
class Walking : public testing::Test {
protected:
    void SetUp() override
    {
        enter_test_asset_tree();
        reset_game_state();
        level_state.world_offset = {-688, -550};  // on cell (10, 10)
        player_sprites.front.frame_count = 5;
        player_sprites.back.frame_count = 7;
        player_sprites.left.frame_count = 8;
        player_sprites.right.frame_count = 8;
    }
};

struct StepCase {
    const char* name;
    int key;
    int modifiers;
    int speed;
    Offset expected;
};

// Walking left raises the x offset and walking up lowers the y offset, because the world moves
// against the player. Shift alone steps 5 px whatever the speed (-688 to -683). Any other modifier
// mix steps player_speed (Alt at 9 gives -679). F1 does not move the player.
TEST_F(Walking, StepLengthFollowsShiftAloneAndPlayerSpeedOtherwise)
{
    const StepCase cases[] = {
        {"left", GLUT_KEY_LEFT, 0, 6, {-682, -550}},
        {"left with Shift", GLUT_KEY_LEFT, GLUT_ACTIVE_SHIFT, 6, {-683, -550}},
        {"Shift ignores a faster speed", GLUT_KEY_LEFT, GLUT_ACTIVE_SHIFT, 12, {-683, -550}},
        {"Ctrl alone", GLUT_KEY_LEFT, GLUT_ACTIVE_CTRL, 6, {-682, -550}},
        {"Alt alone", GLUT_KEY_LEFT, GLUT_ACTIVE_ALT, 9, {-679, -550}},
        {"Shift with Ctrl", GLUT_KEY_LEFT, GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL, 6, {-682, -550}},
        {"right", GLUT_KEY_RIGHT, 0, 6, {-694, -550}},
        {"up", GLUT_KEY_UP, 0, 6, {-688, -556}},
        {"down", GLUT_KEY_DOWN, 0, 6, {-688, -544}},
        {"not an arrow", GLUT_KEY_F1, 0, 6, {-688, -550}},
    };
    for (const StepCase& c : cases) {
        // The fixture runs SetUp once per test, so each row calls it again to put the player back
        // on (10, 10).
        SetUp();
        player_speed = c.speed;
        set_test_key_modifiers(c.modifiers);
        on_arrow_key(c.key, 0, 0);
        EXPECT_EQ(level_state.world_offset, c.expected) << c.name;
    }
}

TEST_F(Walking, AStepIntoAnObstacleIsRefusedWhole)
{
    // Cells are stored row by row, so this index is column 9 of row 10.
    level_state.grid.cells[10 * GRID_COLUMNS + 9] = CELL_ROCK;  // left of the player
    // The reference point is 68 px into its cell: 11 steps of 6 leave it 2 px short.
    for (int i = 0; i < 11; i++)
        on_arrow_key(GLUT_KEY_LEFT, 0, 0);
    // 11 steps of 6 px move the offset by 66.
    EXPECT_EQ(level_state.world_offset, (Offset{-688 + 66, -550}));
    on_arrow_key(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(level_state.world_offset, (Offset{-688 + 66, -550})) << "no shorter step is tried";
    set_test_key_modifiers(GLUT_ACTIVE_SHIFT);
    on_arrow_key(GLUT_KEY_LEFT, 0, 0);
    // Even the 5 px Shift step is longer than the 2 px gap, so the whole step is refused again.
    EXPECT_EQ(level_state.world_offset, (Offset{-688 + 66, -550})) << "2 px from the rock even 5 px is too far";
}

TEST_F(Walking, OnlyTheDestinationCellIsTested)
{
    level_state.grid.cells[10 * GRID_COLUMNS + 9] = CELL_TREE;
    // Starting 68 px into cell 10, a 174 px step ends 106 px left of that cell's edge. That is
    // past the 100 px cell 9, so the tree there is jumped.
    player_speed = 6 + 3 * 56;  // 174 px: over a one-cell tree
    on_arrow_key(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(level_state.world_offset, (Offset{-688 + 174, -550}));
}

TEST_F(Walking, TheWalkingFrameStepsOncePerAnimDelayPlusOneKeyEvents)
{
    // Before any key: front set, frame 0; the first key down does not reset it.
    EXPECT_EQ(player_state.current, &player_sprites.front);
    // The frame is recorded after each draw, since draw_player is where the frame advances.
    std::vector<int> frames;
    for (int i = 0; i < 14; i++) {
        on_arrow_key(GLUT_KEY_DOWN, 0, 0);
        draw_player();
        frames.push_back(player_state.frame);
    }
    // Down waits for 6 events per frame (anim_delay 5).
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2}));

    on_arrow_key(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(player_state.frame, 0) << "turning resets the frame";
    // The 14 down presses stepped the frame at events 6 and 12, leaving a count of 2; this left
    // press makes it 3.
    EXPECT_EQ(player_state.key_events, 3) << "but keeps the key count";
    EXPECT_EQ(player_state.direction, 'L');
    EXPECT_EQ(player_state.current_frame_count, 8);
    set_test_key_modifiers(GLUT_ACTIVE_SHIFT);
    on_arrow_key(GLUT_KEY_LEFT, 0, 0);
    // Holding Shift cuts the delay between walking frames to 1.
    EXPECT_EQ(player_state.anim_delay, 1);
}

TEST_F(Walking, SeveralKeysBetweenTwoFramesStepTheFrameOnlyOnce)
{
    // Twenty events are far more than anim_delay, yet one draw advances a single frame and clears
    // the count.
    for (int i = 0; i < 20; i++)
        on_arrow_key(GLUT_KEY_RIGHT, 0, 0);
    draw_player();
    EXPECT_EQ(player_state.frame, 1);
    EXPECT_EQ(player_state.key_events, 0);
}

TEST_F(Walking, TheFrameWrapsAtTheSetsFrameCount)
{
    on_arrow_key(GLUT_KEY_DOWN, 0, 0);
    // 5 equals the front set's frame_count, so the draw brings the frame back to 0.
    player_state.frame = 5;
    draw_player();
    EXPECT_EQ(player_state.frame, 0);
}

}  // namespace
