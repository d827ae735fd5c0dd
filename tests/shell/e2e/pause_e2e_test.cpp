// The pause, played on the real binary: P holds the clock, the picture, the cat, the walk and the music; a
// window that loses the keyboard pauses by itself and waits for P.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "e2e_game.h"

namespace {

using e2e::Game;
using e2e::reach_play;
using Clock = std::chrono::steady_clock;

constexpr int PAUSE_S = 20;
// The test level's prowler sits two cells above the start cell, whose lower-left
// corner the game puts at (312, 250): the middle of its figure.
constexpr int CAT_X = 362, CAT_Y = 450;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The countdown on screen now; -1 when it cannot be read in time.
int read_clock(const Game& game)
{
    int seconds = -1;
    eggwalk_test::wait_until([&] { return (seconds = game.clock_seconds()) >= 0; }, e2e::WAIT_MS);
    return seconds;
}

// What a pause cost the countdown. The clock is read just before the pause
// begins and as soon as play shows again; of the wall time between the two
// readings, at least `paused_s` lay inside the pause, so the countdown may have
// run only for the rest, plus one second for reading whole seconds.
struct PauseCost {
    int before = -1, after = -1;
    double between_s = 0, paused_s = 0;

    double allowed_loss() const { return between_s - paused_s + 1; }
    // P plays on: the countdown is read again and the figures printed.
    void play_on(const Game& game, Clock::time_point before_read, Clock::time_point pause_seen, const char* what)
    {
        paused_s = seconds_since(pause_seen);
        game.key(XK_p);
        after = read_clock(game);
        between_s = seconds_since(before_read);
        report(what);
    }
    void report(const char* what) const
    {
        std::printf("%s: the countdown read %d s before and %d s after a pause of %.1f s (%.1f s between the "
                    "readings)\n",
                    what, before, after, paused_s, between_s);
    }
};

TEST(PauseEndToEnd, PHoldsTheClockThePictureTheCatTheWalkAndTheMusicUntilPAgain)
{
    Game game;
    ASSERT_TRUE(reach_play(game));
    ASSERT_TRUE(game.hears("sounds/home.ogg", 0)) << "no level music to pause";

    // The cat steps through its frames in play, so the probe would see it move.
    const eggwalk_test::Rgb cat_in_play = game.pixel(CAT_X, CAT_Y);
    EXPECT_TRUE(eggwalk_test::wait_until([&] { return game.pixel(CAT_X, CAT_Y) != cat_in_play; }, e2e::WAIT_MS))
        << "the cat never moved in play: the probe is not on it";

    PauseCost cost;
    cost.before = read_clock(game);
    ASSERT_GE(cost.before, 0);
    const Clock::time_point before_read = Clock::now();
    game.key(XK_p);
    ASSERT_TRUE(game.shows_pause()) << "P did not show the pause";
    const Clock::time_point pause_seen = Clock::now();
    const std::vector<std::uint8_t> paused_picture = game.picture();
    const eggwalk_test::Rgb paused_cat = game.pixel(CAT_X, CAT_Y);

    // What is recorded from a second into the pause (sound mixed before the
    // pause may still be on its way) to its end.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long quiet_from = game.audio_bytes();

    // Walking to the egg on the right, and to the cat above with small steps,
    // a growl and a skip must all do nothing while paused.
    game.keys(XK_Right, 6);
    for (int i = 0; i < 20; i++)
        game.key(XK_Up, eggwalk_test::SHIFT);
    game.key(XK_m);
    game.key(XK_i);
    int looks = 0, changes = 0, cat_moves = 0;
    while (seconds_since(pause_seen) < PAUSE_S) {
        looks++;
        changes += game.picture() != paused_picture;
        cat_moves += game.pixel(CAT_X, CAT_Y) != paused_cat;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    const long quiet_to = game.audio_bytes();
    EXPECT_GT(looks, 10);
    EXPECT_EQ(changes, 0) << "the pause picture changed in " << changes << " of " << looks << " looks";
    EXPECT_EQ(cat_moves, 0) << "the cat moved while paused";
    EXPECT_TRUE(game.shows_pause(0));

    cost.play_on(game, before_read, pause_seen, "desktop");
    ASSERT_GE(cost.after, 0) << "play did not come back";
    EXPECT_LE(cost.before - cost.after, cost.allowed_loss()) << "the pause cost the countdown time";
    EXPECT_TRUE(game.eggs_read(2)) << "arrows walked to the egg while paused";

    EXPECT_GT(quiet_to - quiet_from, 4096) << "nothing was recorded during the pause";
    EXPECT_LT(game.loudest_sound(quiet_from, quiet_to), 0.01) << "the music went on while paused";
    EXPECT_TRUE(game.hears("sounds/home.ogg", quiet_to)) << "the music did not come back after the pause";
}

TEST(PauseEndToEnd, AnotherWindowTakingTheKeyboardPausesAndOnlyPPlaysOn)
{
    Game game("dummy");
    const char* server = std::getenv("EGGWALK_DISPLAY_SERVER");
    if (server != nullptr && std::string(server) == "xorg") {
        ASSERT_TRUE(e2e::wait_for_game_mode(game, e2e::WAIT_MS)) << "Xorg should give game mode";
    }
    ASSERT_TRUE(reach_play(game));
    PauseCost cost;
    cost.before = read_clock(game);
    ASSERT_GE(cost.before, 0);
    const Clock::time_point before_read = Clock::now();
    // Off the picture in game mode, in its bottom-right corner in a window.
    unsigned long other = game.screen.open_focused_window(game.desktop_size.width - 60, game.desktop_size.height - 40);
    ASSERT_TRUE(game.shows_pause()) << "losing the keyboard did not pause";
    const Clock::time_point pause_seen = Clock::now();

    // Back at the game: the pause waits for P.
    game.screen.close_window(other);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    EXPECT_TRUE(game.shows_pause(0)) << "coming back resumed play by itself";

    cost.play_on(game, before_read, pause_seen, "desktop, keyboard taken");
    ASSERT_GE(cost.after, 0) << "P did not bring play back";
    EXPECT_LE(cost.before - cost.after, cost.allowed_loss()) << "the countdown ran while away";
}

}  // namespace
