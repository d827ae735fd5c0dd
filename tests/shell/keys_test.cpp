// The key table of every screen: the listed keys lead on, every other key does nothing at all.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game_reset.h"
#include "level/countdown.h"
#include "level/progression.h"
#include "media/sound.h"
#include "play/player.h"
#include "shell/glut_bridge.h"
#include "shell/keys.h"
#include "shell/screens.h"

namespace {

// Holds one screen's keyboard handler and the key bytes that do something on it. The slideshow and
// the credits share a handler.
struct ScreenKeys {
    const char* screen;
    KeyHandler handler;
    std::string listed;  // keys with an action on this screen
};

// The escape byte 27 (\x1b) is written into two of these strings. They are built with explicit
// lengths of 7 and 11, which match the characters they hold.
const ScreenKeys SCREENS[] = {
    {"slideshow and credits", on_to_menu_key, " "},
    {"main menu", on_main_menu_key, std::string("qQ\x1biInN", 7)},
    {"instructions", on_instructions_key, "bB"},
    {"level card", on_level_card_key, " "},
    {"play", on_play_key, std::string("qQ\x1biImMwlpP", 11)},
    {"level lost", on_level_lost_key, "qQrR"},
    {"game over", on_game_over_key, " "},
    {"victory", on_victory_key, " "},
};

class Keys : public testing::Test {
protected:
    void SetUp() override
    {
        enter_test_asset_tree();
        reset_game_state();
        new_game();
    }
    void TearDown() override { close_audio_completely(); }

    // Everything a key could change, to prove an unlisted key changes none of it.
    struct Snapshot {
        // Only the keyboard, special and display slots are compared in operator==.
        HandlerSlots slots;
        int level_number;
        int open_count;
        int playing;
        SDL_Surface* menu_image;
        int deadline;
        int speed;
        bool operator==(const Snapshot& o) const
        {
            return slots.keyboard == o.slots.keyboard && slots.special == o.slots.special &&
                   slots.display == o.slots.display && level_number == o.level_number &&
                   open_count == o.open_count && playing == o.playing && menu_image == o.menu_image &&
                   deadline == o.deadline && speed == o.speed;
        }
    };
    Snapshot snapshot()
    {
        // Everything here is read from the game's globals, so two snapshots taken either side of a
        // key show whether that key changed anything.
        return {handler_slots, progression.level_number, audio_open_count(), Mix_Playing(-1),
                screen_state.menu_image, level_deadline, player_speed};
    }
};

TEST_F(Keys, UnlistedKeysDoNothingOnAnyScreen)
{
    for (const ScreenKeys& screen : SCREENS) {
        set_keyboard_handler(screen.handler);
        // Speed is set to 9 because it differs from the 6 that finishing the game restores. A
        // handler that resets speed therefore shows up in the comparison.
        player_speed = 9;
        Snapshot before = snapshot();
        // Every byte from 0 to 255 is tried. Byte 0 is never found in the listed strings, so it is
        // always tested as an unlisted key.
        for (int key = 0; key < 256; key++) {
            if (screen.listed.find((char)key) != std::string::npos)
                continue;
            screen.handler((unsigned char)key, 0, 0);
            ASSERT_TRUE(snapshot() == before) << screen.screen << " reacted to key " << key;
        }
    }
}

struct KeyCase {
    KeyHandler handler;
    const char* keys;
    // next_keys is the keyboard handler expected afterwards. open_count_after is 0 only where the
    // key leaves play or the game for the main menu, which closes the audio.
    KeyHandler next_keys;  // keyboard handler afterwards
    int level_after;
    int open_count_after;
};

TEST_F(Keys, ListedKeysLeadToTheirScreens)
{
    const KeyCase cases[] = {
        {on_to_menu_key, " ", on_main_menu_key, 1, 1},
        {on_main_menu_key, "iI", on_instructions_key, 1, 1},
        {on_main_menu_key, "nN", on_level_card_key, 1, 1},
        {on_instructions_key, "bB", on_main_menu_key, 1, 1},
        {on_level_card_key, " ", on_play_key, 1, 1},
        {on_play_key, "qQ\x1b", on_main_menu_key, 1, 0},
        {on_play_key, "iI", on_level_card_key, 2, 1},
        {on_play_key, "mM", on_play_key, 1, 1},
        {on_play_key, "w", on_victory_key, 1, 1},
        {on_play_key, "l", on_level_lost_key, 1, 1},
        {on_play_key, "pP", on_pause_key, 1, 1},
        {on_level_lost_key, "qQ", on_game_over_key, 1, 1},
        {on_level_lost_key, "rR", on_play_key, 1, 1},
        {on_game_over_key, " ", on_main_menu_key, 1, 0},
        {on_victory_key, " ", on_to_menu_key, 1, 1},
    };
    for (const KeyCase& c : cases) {
        for (const char* key = c.keys; *key != 0; key++) {
            // Each key gets a fresh reset and new game, so a key that changes screen or level
            // cannot affect the next case.
            SetUp();
            set_keyboard_handler(c.handler);
            c.handler((unsigned char)*key, 0, 0);
            EXPECT_EQ(handler_slots.keyboard, c.next_keys) << "key " << (int)*key;
            EXPECT_EQ(progression.level_number, c.level_after) << "key " << (int)*key;
            EXPECT_EQ(audio_open_count(), c.open_count_after) << "key " << (int)*key;
            TearDown();
        }
    }
}

TEST_F(Keys, PlayKeysStartTheCountdownAndTheArrowKeysStayForGood)
{
    set_keyboard_handler(on_level_card_key);
    // The special-key slot stays empty until the first play. Space on the level card installs
    // on_arrow_key and starts a 181-second countdown, and the later losing, quitting and game-over
    // keys leave that slot in place.
    EXPECT_EQ(handler_slots.special, nullptr) << "no arrow keys before the first play";
    on_level_card_key(' ', 0, 0);
    EXPECT_EQ(seconds_left(), 181);
    EXPECT_EQ(handler_slots.special, on_arrow_key);
    EXPECT_EQ(handler_slots.display, handler_slots.idle);
    on_play_key('l', 0, 0);
    on_level_lost_key('q', 0, 0);
    on_game_over_key(' ', 0, 0);
    EXPECT_EQ(handler_slots.special, on_arrow_key);
}

TEST_F(Keys, SkippingLevelTwentyShowsVictoryAndResetsSpeed)
{
    // Skipping from level 20 goes to the victory screen rather than a level card. It also marks
    // every level done and puts the speed back from 15 to 6.
    progression.level_number = 20;
    player_speed = 15;
    on_play_key('i', 0, 0);
    EXPECT_EQ(handler_slots.keyboard, on_victory_key);
    EXPECT_EQ(player_speed, 6);
    EXPECT_TRUE(progression.all_levels_done);
}

TEST_F(Keys, TheGrowlLeavesTheLevelTrackHeldAndPlayingAndTheCountUnchanged)
{
    Mix_Chunk* level_track = sound_slots.music_chunk;
    // Five growls leave the level track chunk and the open count unchanged. Only two channels are
    // busy afterwards: the track and the last growl.
    for (int i = 0; i < 5; i++)
        on_play_key('m', 0, 0);
    EXPECT_EQ(sound_slots.music_chunk, level_track);
    EXPECT_EQ(audio_open_count(), 1);
    EXPECT_EQ(Mix_Playing(-1), 2) << "the level track and the last growl";
    on_play_key('q', 0, 0);
    EXPECT_EQ(audio_open_count(), 0) << "quitting play still silences the game";
}

TEST_F(Keys, QuitFromTheMainMenuEndsTheProcessWithStatusZero)
{
    // The audio device is open, and where SDL runs it on a thread of its own a
    // forked child would wait forever for that thread when closing the audio on
    // its way out: each quit runs in a fresh start of this test instead.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int key : {(int)'q', (int)'Q', 27})
        EXPECT_EXIT(on_main_menu_key((unsigned char)key, 0, 0), testing::ExitedWithCode(0), "") << (int)key;
}

}  // namespace
