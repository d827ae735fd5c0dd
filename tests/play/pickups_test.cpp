// Pick-ups: what each cell code does when an arrow key leaves the player on it.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include "game_reset.h"
#include "level/countdown.h"
#include "level/level_grid.h"
#include "media/sound.h"
#include "play/pickups.h"
#include "play/player.h"
#include "core/clock.h"

namespace {

class PickUps : public testing::Test {
protected:
    void SetUp() override
    {
        enter_test_asset_tree();
        reset_game_state();
        // A start cell at (10, 10) with the cell to its right holding the code under test.
        level_state.grid.cells[10 * GRID_COLUMNS + 10] = CELL_START;
        level_state.world_offset = {-688, -550};
        start_countdown();
        level_state.eggs_left = 5;
        play_music("./sounds/home.ogg", -1, 5);  // the level's music: the device is open once
    }
    void TearDown() override { close_audio_completely(); }

    int& target_cell() { return level_state.grid.cells[10 * GRID_COLUMNS + 11]; }
    // Right-arrow presses until the reference point has entered the target cell.
    void walk_onto_target()
    {
        for (int i = 0; i < 6; i++)
            on_arrow_key(GLUT_KEY_RIGHT, 0, 0);
    }
};

struct PickUpCase {
    int code;
    int cell_after;
    int eggs_left_after;
    int seconds_after;  // countdown reading afterwards
    int speed_after;
    bool effect_loaded;
};

TEST_F(PickUps, EachCellCodeDoesWhatItShould)
{
    const PickUpCase cases[] = {
        {CELL_GROUND, CELL_GROUND, 5, 181, 6, false},
        {CELL_EGG, CELL_GROUND, 4, 181, 6, true},
        {1, 1, 5, 0, 6, true},
        {4, 4, 5, 0, 6, true},
        {CELL_SPEED, CELL_GROUND, 5, 181, 9, true},
        {CELL_TIME, CELL_GROUND, 5, 196, 6, true},
        {CELL_START, CELL_START, 5, 181, 6, false},
        {12, 12, 5, 181, 6, false},
        {-1, -1, 5, 181, 6, false},
    };
    for (const PickUpCase& c : cases) {
        SetUp();
        target_cell() = c.code;
        walk_onto_target();
        EXPECT_EQ(target_cell(), c.cell_after) << "code " << c.code;
        EXPECT_EQ(level_state.eggs_left, c.eggs_left_after) << "code " << c.code;
        EXPECT_EQ(seconds_left(), c.seconds_after) << "code " << c.code;
        EXPECT_EQ(player_speed, c.speed_after) << "code " << c.code;
        EXPECT_EQ(sound_slots.effect_chunk != nullptr, c.effect_loaded) << "code " << c.code;
        EXPECT_EQ(audio_open_count(), 1) << "an effect leaves the device open once, code " << c.code;
        TearDown();
    }
}

TEST_F(PickUps, AnEggIsCollectedOnceHoweverLongThePlayerStandsOnIt)
{
    target_cell() = CELL_EGG;
    walk_onto_target();
    for (int i = 0; i < 3; i++) {
        on_arrow_key(GLUT_KEY_RIGHT, 0, 0);
        on_arrow_key(GLUT_KEY_LEFT, 0, 0);
    }
    EXPECT_EQ(level_state.eggs_left, 4);
}

TEST_F(PickUps, AProwlerEndsTheCountdownAtEveryArrowEventEvenARefusedStep)
{
    target_cell() = 2;
    level_state.grid.cells[11 * GRID_COLUMNS + 11] = CELL_ROCK;  // above the prowler
    walk_onto_target();
    EXPECT_EQ(seconds_left(), 0);
    start_countdown();
    for (int i = 0; i < 10; i++) {
        on_arrow_key(GLUT_KEY_UP, 0, 0);  // into the rock: refused
    }
    // the last up presses are refused once the reference point reaches the rock's edge
    EXPECT_EQ(*cell_at(level_state.world_offset.x, level_state.world_offset.y), 2);
    set_test_clock(5000);
    on_arrow_key(GLUT_KEY_UP, 0, 0);
    EXPECT_EQ(seconds_left(), 0) << "a refused step on a prowler still ends the countdown";
    EXPECT_EQ(target_cell(), 2);
}

TEST_F(PickUps, SpeedCharmsAddUpWithoutLimitAndTimeCharmsAddFifteenSeconds)
{
    for (int i = 0; i < 5; i++)
        apply_powerup(CELL_SPEED);
    EXPECT_EQ(player_speed, 6 + 5 * 3);
    set_test_clock(COUNTDOWN_MS - 10000);  // 0:10 left
    apply_powerup(CELL_TIME);
    EXPECT_EQ(seconds_left(), 25);
    apply_powerup(CELL_TIME);
    EXPECT_EQ(seconds_left(), 40);
    apply_powerup(CELL_EGG);
    apply_powerup(0);
    EXPECT_EQ(player_speed, 21);
    EXPECT_EQ(seconds_left(), 40);
}

}  // namespace
