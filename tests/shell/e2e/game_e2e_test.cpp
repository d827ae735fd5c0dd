// A whole game, played on the real binary in full-screen game mode with real key events.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "e2e_game.h"

namespace {

using e2e::Game;
using e2e::reach_play;

const char* const STEMS[] = {"xqdpres", "zodovez", "title", "starring"};

std::string slide(int s, int n) { return std::string("movies/") + STEMS[s - 1] + std::to_string(n) + ".itr"; }

// The slideshow's first images, as the player sees them change.
std::vector<std::string> first_slideshow_images()
{
    std::vector<std::string> images = {"movies/blank.itr"};
    for (int n : {2, 3, 4, 5, 4, 3, 2, 1})
        images.push_back(slide(1, n));
    images.push_back("movies/blank.itr");
    for (int n : {1, 2, 3, 4, 5, 4, 3, 2, 1})
        images.push_back(slide(2, n));
    return images;
}

std::string picture_named_by(eggwalk_test::Rgb colour, const std::vector<std::string>& candidates)
{
    for (const std::string& c : candidates) {
        if (eggwalk_test::near_colour(colour, e2e::colour_of(c)))
            return c;
    }
    return "";
}

TEST(GameEndToEnd, SlideshowInGameModeThenSpaceAndEscEndWithStatusZeroAndTheDesktopBack)
{
    Game game;
    ASSERT_TRUE(eggwalk_test::wait_until([&] { return game.screen.screen_size() == e2e::ScreenSize{800, 600}; },
                                         e2e::WAIT_MS))
        << "the game did not switch the screen to 800x600";
    ASSERT_TRUE(game.shows_slideshow()) << "no first frame";

    // Watch the slideshow change image by image for a while. Each image stays
    // up for at least 250 ms of the game's clock, and on a busy machine this
    // watcher can be held up longer than that and miss one (the exact order,
    // image by image, is the slideshow's rule test). What it does see must come
    // in the slideshow's order, through to the last image expected here.
    std::vector<std::string> expected = first_slideshow_images();
    std::vector<std::string> seen;
    size_t at = 0;  // where in `expected` the picture on screen now stands
    bool in_order = true;
    eggwalk_test::wait_until(
        [&] {
            std::string now = picture_named_by(game.pixel(e2e::SLIDE_PROBE_X, e2e::SLIDE_PROBE_Y), expected);
            if (now.empty() || now == expected[at])
                return false;
            seen.push_back(now);
            auto later = std::find(expected.begin() + at + 1, expected.end(), now);
            if (later == expected.end()) {
                in_order = false;
                return true;
            }
            at = later - expected.begin();
            return at + 1 == expected.size();
        },
        e2e::WAIT_MS * 3, 5);
    EXPECT_TRUE(in_order && at + 1 == expected.size())
        << "the slideshow showed, in this order: " << testing::PrintToString(seen);

    game.key(XK_space);
    EXPECT_TRUE(game.shows_screen("menus/newmenu.mnu"));
    game.key(XK_Escape);
    auto status = game.process->wait_for_exit(e2e::WAIT_MS);
    ASSERT_TRUE(status.has_value()) << "Esc in the main menu did not end the game";
    EXPECT_TRUE(status->exited_with(0)) << status->describe();
    EXPECT_EQ(game.screen.screen_size(), game.desktop_size) << "the desktop's mode was not restored";
}

TEST(GameEndToEnd, ACompleteGameFromTheMenuToTheCredits)
{
    Game game;
    ASSERT_TRUE(game.shows_slideshow());
    game.key(XK_space);
    ASSERT_TRUE(game.shows_screen("menus/newmenu.mnu"));

    game.key(XK_i);
    EXPECT_TRUE(game.shows_screen("menus/instrmenu.mnu"));
    game.key(XK_b);
    EXPECT_TRUE(game.shows_screen("menus/newmenu.mnu"));

    game.key(XK_n);
    ASSERT_TRUE(game.shows_screen("menus/level1.mnu"));
    EXPECT_TRUE(game.hears("sounds/home.ogg", 0)) << "no level 1 music";
    game.key(XK_space);
    EXPECT_TRUE(game.clock_just_started()) << "play should begin with a fresh countdown";
    EXPECT_TRUE(game.eggs_read(2));

    // The first egg lies one cell to the right of the start.
    long before_egg = game.audio_bytes();
    game.keys(XK_Right, 6);
    EXPECT_TRUE(game.eggs_read(1)) << "the egg was not collected";
    EXPECT_TRUE(game.hears("sounds/egg.ogg", before_egg)) << "no egg sound";

    // The prowler sits two cells above the start.
    game.keys(XK_Left, 6);
    long before_prowler = game.audio_bytes();
    game.keys(XK_Up, 22);
    EXPECT_TRUE(game.shows_screen("menus/lostlevel.mnu")) << "touching the prowler should lose the level";
    EXPECT_TRUE(game.hears("sounds/panther.ogg", before_prowler)) << "no prowler sound";

    game.key(XK_r);
    EXPECT_TRUE(game.clock_just_started()) << "a retry starts a fresh countdown";
    EXPECT_TRUE(game.eggs_read(2)) << "a retry brings the eggs back";

    game.key(XK_l);
    EXPECT_TRUE(game.shows_screen("menus/lostlevel.mnu"));
    game.key(XK_q);
    EXPECT_TRUE(game.shows_screen("menus/gameover.mnu"));
    game.key(XK_space);
    ASSERT_TRUE(game.shows_screen("menus/newmenu.mnu"));

    // A new game, skipping every level with "i".
    game.key(XK_n);
    ASSERT_TRUE(game.shows_screen("menus/level1.mnu"));
    for (int level = 1; level <= 20; level++) {
        game.key(XK_space);
        ASSERT_TRUE(game.clock_just_started()) << "level " << level;
        game.key(XK_i);
        std::string next = level < 20 ? "menus/level" + std::to_string(level + 1) + ".mnu" : "menus/victory.mnu";
        ASSERT_TRUE(game.shows_screen(next)) << "after skipping level " << level;
    }
    game.key(XK_space);
    EXPECT_TRUE(game.shows_screen("menus/credits.mnu"));
    game.key(XK_space);
    EXPECT_TRUE(game.shows_screen("menus/newmenu.mnu"));
    game.key(XK_Escape);
    auto status = game.process->wait_for_exit(e2e::WAIT_MS);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->exited_with(0)) << status->describe();
    EXPECT_EQ(game.screen.screen_size(), game.desktop_size);
}

TEST(GameEndToEnd, WithoutAudioTheGameSaysSoAndEndsWithStatusOneBeforeAnyFrame)
{
    Game game("no-such-audio-driver");
    auto status = game.process->wait_for_exit(e2e::WAIT_MS);
    ASSERT_TRUE(status.has_value()) << "the game went on without audio";
    EXPECT_TRUE(status->exited_with(1)) << status->describe();
    EXPECT_NE(game.process->stdout_text().find("Unable to open audio!"), std::string::npos);
    EXPECT_EQ(game.screen.screen_size(), game.desktop_size) << "the desktop's mode was not restored";
}

// Where a stop signal reaches the game. Each returns false when the game never
// got there.
struct StopPhase {
    const char* name;
    bool (*reach)(const Game& game);
    // In the loading phases the game is held inside the load of one picture
    // when the signal comes, and the picture it loads next is never served:
    // only a game that acts on the signal at its next load can end.
    const char* held = nullptr;
    const char* next = nullptr;
};

bool shows_first_slide(const Game& game)
{
    return game.shows_slideshow();
}

const StopPhase STOP_PHASES[] = {
    // After the mode switch, in the first of the player's sprites, before
    // the main loop has run.
    {"start-up", [](const Game&) { return true; }, "sprites/zelbo/front/marlik1.xqd",
     "sprites/zelbo/front/marlik2.xqd"},
    {"slideshow", shows_first_slide},
    {"play", reach_play},
    // The skip key reads level 2, whose snow terrain only it loads.
    {"level change",
     [](const Game& game) {
         if (!reach_play(game))
             return false;
         game.key(XK_i);
         return true;
     },
     "sprites/snow/snow.xqd", "sprites/snow/ice.xqd"},
};

TEST(GameEndToEnd, SigtermInEveryPhaseEndsTheGameItselfWithTheDesktopModeBack)
{
    for (const StopPhase& phase : STOP_PHASES) {
        SCOPED_TRACE(phase.name);
        e2e::GameOptions options;
        if (phase.held != nullptr) {
            options.prepare_tree = [&](const std::string& tree) {
                e2e::make_fifo(tree, phase.held);
                e2e::make_fifo(tree, phase.next);
            };
        }
        Game game(options);
        ASSERT_TRUE(e2e::wait_for_game_mode(game, e2e::WAIT_MS));
        ASSERT_TRUE(phase.reach(game)) << "the game never reached " << phase.name;
        std::optional<e2e::HeldPicture> held;
        if (phase.held != nullptr) {
            held.emplace(game.tree, phase.held);
            ASSERT_TRUE(held->game_is_loading(e2e::WAIT_MS)) << "the game never began to load " << phase.held;
        }
        kill(game.process->pid(), SIGTERM);
        if (held)
            held->release();
        // Past the wait the game has not acted on the signal; the harness then
        // kills it outright, and nothing gives the desktop its mode back.
        auto status = game.process->wait_for_exit(e2e::WAIT_MS);
        if (!status.has_value()) {
            ADD_FAILURE() << "the game went on after SIGTERM"
                          << (phase.next ? std::string(" into the load of ") + phase.next : "");
            continue;
        }
        EXPECT_TRUE(status->killed_by(SIGTERM)) << status->describe();
        EXPECT_TRUE(eggwalk_test::wait_until([&] { return game.screen.screen_size() == game.desktop_size; },
                                             e2e::WAIT_MS))
            << "the desktop's mode was not restored";
    }
}

}  // namespace
