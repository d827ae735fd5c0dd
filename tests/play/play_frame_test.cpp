// The end of a level as one play frame decides it: lost, won, or both at once.
#include <gtest/gtest.h>

#include "game_reset.h"
#include "level/countdown.h"
#include "level/level_grid.h"
#include "level/progression.h"
#include "play/play_frame.h"
#include "play/player.h"
#include "core/clock.h"
#include "shell/glut_bridge.h"
#include "shell/keys.h"
#include "shell/screens.h"

namespace {

// One row of the table: the level and the eggs and countdown milliseconds left going into a single
// frame, and the keyboard handler and level number expected after it.
struct EndCase {
    const char* name;
    int level;
    int eggs_left;
    int ms_left;
    KeyHandler screen_after;
    int level_after;
};

TEST(PlayFrame, DecidesTheEndOfTheLevel)
{
    // A won row moves level_number up by one; only the level 20 row ends on the victory handler
    // and sets all_levels_done. Zero eggs at zero time counts as won, not lost.
    const EndCase cases[] = {
        {"eggs left and time left: play goes on", 3, 2, 50000, on_play_key, 3},
        {"time up", 3, 2, 999, on_level_lost_key, 3},
        {"last egg collected", 3, 0, 50000, on_level_card_key, 4},
        {"more eggs collected than declared still wins", 3, -1, 50000, on_level_card_key, 4},
        {"last egg as the time runs out counts as won", 3, 0, 0, on_level_card_key, 4},
        {"last egg of level 20", 20, 0, 50000, on_victory_key, 21},
    };
    for (const EndCase& c : cases) {
        enter_test_asset_tree();
        reset_game_state();
        new_game();
        progression.level_number = c.level;
        enter_play();
        level_state.eggs_left = c.eggs_left;
        player_speed = 12;
        // The clock is set so that exactly ms_left of COUNTDOWN_MS remain when play_frame runs;
        // the time-up row leaves 999.
        set_test_clock(COUNTDOWN_MS - c.ms_left);
        play_frame();
        EXPECT_EQ(handler_slots.keyboard, c.screen_after) << c.name;
        EXPECT_EQ(progression.level_number, c.level_after) << c.name;
        bool won = c.level_after != c.level;
        EXPECT_EQ(player_speed, won ? DEFAULT_PLAYER_SPEED : 12) << c.name;
        EXPECT_EQ(progression.all_levels_done, c.level_after == 21) << c.name;
        // Audio is closed at the end of each row so the next row starts it again from scratch.
        close_audio_completely();
    }
}

}  // namespace
