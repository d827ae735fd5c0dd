// The pause: P holds play where it stands, P again goes on, Q leaves as play's Q does, and nothing else acts.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <SDL_mixer.h>

#include <string>

#include "core/clock.h"
#include "core/key_modifiers.h"
#include "game_reset.h"
#include "level/countdown.h"
#include "level/level_grid.h"
#include "level/progression.h"
#include "media/sound.h"
#include "play/cell_sprites.h"
#include "play/play_frame.h"
#include "play/player.h"
#include "play/random.h"
#include "shell/glut_bridge.h"
#include "shell/keys.h"
#include "shell/pause.h"
#include "shell/screens.h"

namespace {

// Compares the animation records field by field, so a snapshot can tell whether any animation
// stepped, paused or changed its delay.
bool same_anim(const SpriteAnim& a, const SpriteAnim& b)
{
    return a.pause == b.pause && a.frame_count == b.frame_count && a.frame == b.frame && a.counter == b.counter &&
           a.delay == b.delay;
}

// Covers the four cell animations and the prowler's facing. Any one of them differing makes two
// snapshots unequal.
bool same_sprites(const CellSprites& a, const CellSprites& b)
{
    return same_anim(a.egg_anim, b.egg_anim) && same_anim(a.prowler_anim, b.prowler_anim) &&
           same_anim(a.speed_anim, b.speed_anim) && same_anim(a.time_anim, b.time_anim) &&
           a.prowler_facing_right == b.prowler_facing_right;
}

// key_events is compared too, so an arrow key that reached the player while paused shows up even
// if the world did not move.
bool same_player(const PlayerState& a, const PlayerState& b)
{
    return a.direction == b.direction && a.current == b.current && a.current_frame_count == b.current_frame_count &&
           a.frame == b.frame && a.key_events == b.key_events && a.anim_delay == b.anim_delay;
}

// Everything play could move on, compared whole.
struct PlaySnapshot {
    // All four handler slots are compared, so a key that switched screens or handlers while paused
    // breaks equality.
    HandlerSlots slots;
    int level_number;
    int eggs_left;
    Offset world_offset;
    int player_speed;
    int open_count;
    int channels_sounding;  // playing and not paused
    // Taken through seconds_left(), so it follows whatever test clock was set before the snapshot.
    int seconds_left;
    bool paused;
    PlayerState player;
    CellSprites sprites;
    std::uint32_t random;

    // Every field counts. PlayerState and CellSprites go through the helpers above, so for them
    // only the fields those helpers list are compared.
    bool operator==(const PlaySnapshot& o) const
    {
        return slots.keyboard == o.slots.keyboard && slots.special == o.slots.special &&
               slots.display == o.slots.display && slots.idle == o.slots.idle && level_number == o.level_number &&
               eggs_left == o.eggs_left && world_offset == o.world_offset && player_speed == o.player_speed &&
               open_count == o.open_count && channels_sounding == o.channels_sounding &&
               seconds_left == o.seconds_left && paused == o.paused &&
               same_player(player, o.player) && same_sprites(sprites, o.sprites) && random == o.random;
    }
};

// Channels playing and not paused; SDL_mixer has no channels while the device is closed.
int channels_sounding()
{
    // Mix_Playing counts a paused channel as playing, hence the subtraction.
    return audio_open_count() > 0 ? Mix_Playing(-1) - Mix_Paused(-1) : 0;
}

PlaySnapshot snapshot()
{
    // The values follow PlaySnapshot's declaration order, as aggregate initialisation requires. A
    // field added to the struct must be added here at the same place.
    return {handler_slots,        progression.level_number, level_state.eggs_left,
            level_state.world_offset, player_speed,         audio_open_count(),
            channels_sounding(),  seconds_left(),           play_paused(),
            player_state,         cell_sprites,             random_position()};
}

class Pause : public testing::Test {
protected:
    // Level 1 in play from clock 0, its music on.
    void SetUp() override
    {
        // The asset tree comes first, then a full reset, so every test and every repeated SetUp
        // starts from the same game state.
        enter_test_asset_tree();
        reset_game_state();
        // SDL_mixer marks a paused channel with SDL's tick count, so a pause in
        // SDL's very first millisecond would not hold; the game is always past it.
        while (SDL_GetTicks() == 0)
            SDL_Delay(1);
        // The tests below call SetUp again inside their loops to start over from level 1 in play.
        new_game();
        enter_play();
    }
    // Tests set a test clock, so the real clock is put back here before the next test.
    void TearDown() override
    {
        close_audio_completely();
        use_real_clock();
    }
};

// Paused at 10 s of play, the 171 seconds left still read 171 at 30 s and again after resuming.
// The test below, paused at 5 s, expects 176, which is five more.
TEST_F(Pause, PHoldsPlayWhereItStandsAndPGoesOnFromThere)
{
    set_test_clock(10000);
    // Lowercase p pauses here, and uppercase P resumes below, so both cases are tried.
    on_play_key('p', 0, 0);
    ASSERT_TRUE(play_paused());
    EXPECT_EQ(handler_slots.keyboard, on_pause_key);
    EXPECT_EQ(handler_slots.display, pause_frame);
    EXPECT_EQ(handler_slots.idle, pause_frame);
    EXPECT_NE(handler_slots.special, on_arrow_key) << "arrows must not walk while paused";
    // Equal counts mean every playing channel is paused. The next check rules out both being zero.
    EXPECT_EQ(Mix_Playing(-1), Mix_Paused(-1)) << "the level music must be paused";
    EXPECT_GT(Mix_Paused(-1), 0);

    // Twenty seconds pass on the test clock while play is paused.
    set_test_clock(30000);
    EXPECT_EQ(seconds_left(), 171) << "the clock stands while paused";
    on_pause_key('P', 0, 0);
    EXPECT_FALSE(play_paused());
    EXPECT_EQ(seconds_left(), 171) << "20 s of pause cost nothing";
    EXPECT_EQ(handler_slots.keyboard, on_play_key);
    EXPECT_EQ(handler_slots.special, on_arrow_key);
    EXPECT_EQ(handler_slots.display, play_frame);
    EXPECT_EQ(handler_slots.idle, play_frame);
    EXPECT_EQ(Mix_Paused(-1), 0) << "the music goes on";
    EXPECT_GT(Mix_Playing(-1), 0);
}

TEST_F(Pause, NothingButPAndTheQuitKeysActsOnThePauseAndNothingMovesOn)
{
    // p, P and the three quit keys (q, Q and Escape) are skipped because they are meant to change
    // the state.
    const std::string listed = "pPqQ\x1b";
    on_play_key('P', 0, 0);
    const PlaySnapshot before = snapshot();
    // Frames drawn while paused redraw the picture without stepping it.
    for (int i = 0; i < 300; i++)
        pause_frame();
    // The clock is moved far ahead, so seconds_left in the snapshot would differ if time counted
    // while paused.
    set_test_clock(90000);
    ASSERT_TRUE(snapshot() == before) << "pause frames moved something on";
    // The loop counter is an int. An unsigned char counter would wrap at 255 and never reach 256.
    for (int key = 0; key < 256; key++) {
        if (listed.find((char)key) != std::string::npos)
            continue;
        on_pause_key((unsigned char)key, 0, 0);
        ASSERT_TRUE(snapshot() == before) << "the pause reacted to key " << key;
    }
    for (int modifiers : {0, GLUT_ACTIVE_SHIFT}) {
        // Shift is tried as well, so careful steps are also shown to do nothing while paused.
        set_test_key_modifiers(modifiers);
        for (int arrow : {GLUT_KEY_LEFT, GLUT_KEY_UP, GLUT_KEY_RIGHT, GLUT_KEY_DOWN}) {
            for (int repeat = 0; repeat < 20; repeat++)
                handler_slots.special(arrow, 0, 0);
            ASSERT_TRUE(snapshot() == before) << "arrow " << arrow << " with modifiers " << modifiers;
        }
    }

    // The same frames in play do move on, so the comparison above can see it.
    on_pause_key('p', 0, 0);
    const PlaySnapshot resumed = snapshot();
    for (int i = 0; i < 300; i++)
        play_frame();
    EXPECT_FALSE(snapshot() == resumed) << "play frames should step the animations";
}

TEST_F(Pause, QuitKeysOnThePauseLeaveExactlyAsPlaysQuitDoes)
{
    // Each quit key is run from a fresh SetUp twice, once straight from play and once from the
    // pause. The two whole snapshots, sound included, must match.
    for (char key : std::string("qQ\x1b")) {
        SetUp();
        on_play_key('m', 0, 0);  // a growl sounding too
        on_play_key(key, 0, 0);
        const PlaySnapshot from_play = snapshot();

        SetUp();
        on_play_key('m', 0, 0);
        on_play_key('p', 0, 0);
        on_pause_key(key, 0, 0);
        EXPECT_TRUE(snapshot() == from_play) << "key " << (int)key;
        EXPECT_EQ(handler_slots.keyboard, on_main_menu_key);
        EXPECT_EQ(handler_slots.special, on_arrow_key) << "arrows act on picture screens after play";
        EXPECT_FALSE(countdown_held());
        // Closes audio before the next SetUp in the loop. The fixture's own TearDown still runs
        // once at the end.
        TearDown();
    }
}

TEST_F(Pause, APauseAtZeroSecondsLeftStillLosesTheLevelOnTheNextPlayFrame)
{
    // The pause starts 500 ms before the countdown ends and lasts a minute past it. The pause
    // frame must not switch screens, but the first play frame after resuming loses the level.
    set_test_clock(COUNTDOWN_MS - 500);
    on_play_key('p', 0, 0);
    set_test_clock(COUNTDOWN_MS + 60000);
    pause_frame();
    EXPECT_EQ(handler_slots.keyboard, on_pause_key) << "the pause decides nothing";
    on_pause_key('p', 0, 0);
    EXPECT_EQ(seconds_left(), 0);
    play_frame();
    EXPECT_EQ(handler_slots.keyboard, on_level_lost_key);
}

TEST_F(Pause, AwayPausesOnlyPlayAndComingBackLeavesThePause)
{
    // Every screen handler except play and the pause.
    const KeyHandler elsewhere[] = {on_to_menu_key,  on_main_menu_key, on_instructions_key, on_level_card_key,
                                    on_level_lost_key, on_game_over_key, on_victory_key};
    for (KeyHandler screen : elsewhere) {
        SetUp();
        set_keyboard_handler(screen);
        const PlaySnapshot before = snapshot();
        // Outside play, neither player_away nor pause_play may touch any compared state.
        player_away();
        pause_play();
        EXPECT_TRUE(snapshot() == before) << "away outside play changed something";
    }

    SetUp();
    set_test_clock(5000);
    player_away();
    EXPECT_TRUE(play_paused());
    set_test_clock(65000);
    // A second away while already paused must not toggle the pause off.
    player_away();
    pause_frame();
    EXPECT_TRUE(play_paused()) << "only P ends the pause";
    EXPECT_EQ(seconds_left(), 176);
}

}  // namespace
