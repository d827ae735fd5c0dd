// The walk through the twenty levels: what each move loads, in which order, with which music.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <algorithm>

#include "asset_tree.h"
#include "game_reset.h"
#include "level/level_grid.h"
#include "level/progression.h"
#include "media/sound.h"
#include "play/player.h"

namespace {

// The chunk the music slot holds plays the tone of this file.
bool music_slot_holds(const char* path)
{
    Mix_Chunk* reference = Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1);
    bool same = reference != nullptr && sound_slots.music_chunk != nullptr &&
                reference->alen == sound_slots.music_chunk->alen &&
                std::equal(reference->abuf, reference->abuf + reference->alen, sound_slots.music_chunk->abuf);
    Mix_FreeChunk(reference);
    return same;
}

// Mix_Playing(-1) counts every channel that is playing now, so a result of 1 means exactly one
// track is sounding and no other sound is left over.
int playing_channels() { return Mix_Playing(-1); }

class Progress : public testing::Test {
protected:
    // Every test starts from the test asset tree and a freshly reset game, so level numbers, grid
    // contents and speed set by an earlier test do not carry into the next one.
    void SetUp() override
    {
        enter_test_asset_tree();
        reset_game_state();
    }
    // Audio is closed after each test, which matters because the tests expect audio_open_count()
    // to be exactly 1 after their own calls.
    void TearDown() override { close_audio_completely(); }
};

TEST_F(Progress, NewGameLoadsLevelOneWithItsMusicAndThePlayerOnTheStart)
{
    // The flag is set first so that the test shows new_game() clears it rather than finding it
    // already false.
    progression.all_levels_done = true;
    new_game();
    EXPECT_EQ(progression.level_number, 1);
    EXPECT_FALSE(progression.all_levels_done);
    EXPECT_EQ(level_state.eggs_left, 2);
    EXPECT_EQ(level_state.world_offset, level_state.start_offset);
    EXPECT_EQ(*cell_at(level_state.world_offset.x, level_state.world_offset.y), CELL_START);
    EXPECT_TRUE(music_slot_holds("./sounds/home.ogg"));
    EXPECT_EQ(audio_open_count(), 1);
    EXPECT_EQ(playing_channels(), 1);
}

TEST_F(Progress, CompletingLevelSevenLoadsLevelEightAndItsTrack)
{
    new_game();
    progression.level_number = 7;
    advance_level();
    EXPECT_EQ(progression.level_number, 8);
    // Themes cycle over three values by level: level 8 gives (8 - 1) % 3 = 1.
    EXPECT_EQ(level_state.level_theme, (8 - 1) % 3);
    EXPECT_TRUE(music_slot_holds("./sounds/ohio.ogg"));
    EXPECT_EQ(audio_open_count(), 1);
    EXPECT_EQ(playing_channels(), 1) << "the level 7 track stopped";
}

TEST_F(Progress, LeavingLevelTwentyLoadsNothingAndKeepsItsTrackPlaying)
{
    new_game();
    progression.level_number = 19;
    advance_level();
    // The first advance went from 19 to 20 and loaded level 20. Writing 123 into cell 0 marks that
    // grid, so if the second advance loaded anything the mark would be gone.
    level_state.grid.cells[0] = 123;  // marks the grid as level 20's
    advance_level();
    EXPECT_EQ(progression.level_number, 21);
    EXPECT_TRUE(progression.all_levels_done);
    EXPECT_EQ(level_state.grid.cells[0], 123);
    EXPECT_TRUE(music_slot_holds("./sounds/evolution.ogg"));
    EXPECT_EQ(playing_channels(), 1);
    new_game();
    EXPECT_FALSE(progression.all_levels_done) << "a new game after a finished one starts afresh";
    EXPECT_EQ(progression.level_number, 1);
}

TEST_F(Progress, RetryAtLevelOnePassesThroughZero)
{
    new_game();
    retry_level();
    EXPECT_EQ(progression.level_number, 1);
    EXPECT_TRUE(music_slot_holds("./sounds/home.ogg"));
}

TEST_F(Progress, RetryRestoresEggsAndCharmsAndKeepsTheSpeedBonus)
{
    new_game();
    progression.level_number = 4;
    advance_level();  // level 5
    // Collect the egg to the right and the speed charm below the start.
    for (int i = 0; i < 6; i++)
        on_arrow_key(GLUT_KEY_RIGHT, 0, 0);
    EXPECT_EQ(level_state.eggs_left, 1);
    level_state.world_offset = level_state.start_offset;
    for (int i = 0; i < 6; i++)
        on_arrow_key(GLUT_KEY_DOWN, 0, 0);
    EXPECT_EQ(player_speed, 9);
    // The player is moved off the start so the later check shows that retry_level() puts the
    // offset back.
    level_state.world_offset.x -= 200;

    retry_level();
    EXPECT_EQ(progression.level_number, 5);
    EXPECT_EQ(level_state.eggs_left, 2);
    // Cells are indexed row * GRID_COLUMNS + column, so these are the egg at row 2, column 3 and
    // the speed charm at row 1, column 2, both restored by the retry.
    EXPECT_EQ(level_state.grid.cells[2 * GRID_COLUMNS + 3], CELL_EGG);
    EXPECT_EQ(level_state.grid.cells[1 * GRID_COLUMNS + 2], CELL_SPEED);
    EXPECT_EQ(level_state.world_offset, level_state.start_offset);
    EXPECT_EQ(player_speed, 9);
    EXPECT_TRUE(music_slot_holds("./sounds/walkthisway.ogg"));
    EXPECT_EQ(audio_open_count(), 1);
}

}  // namespace
