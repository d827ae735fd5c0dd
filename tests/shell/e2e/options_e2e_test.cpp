// The game's options on the real binary: a window that leaves the screen's mode alone,
// the player's volumes as heard in the recorded sound, the settings file, and a bad
// command line refused before any window opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "asset_tree.h"
#include "e2e_game.h"

namespace {

using e2e::Game;
using e2e::GameOptions;

GameOptions with_arguments(std::vector<std::string> arguments)
{
    GameOptions options;
    options.arguments = std::move(arguments);
    return options;
}

TEST(Options, WindowPlaysInALetterboxedWindowWithoutChangingTheScreensMode)
{
    // A 1000 x 500 window (GLUT's own -geometry) holds the 800 x 600 picture at
    // 5/6 of its size, 667 x 500, with black bars of 166 and 167 pixels beside it.
    Game game(with_arguments({"--window", "-geometry", "1000x500+0+0"}));
    const e2e::ScreenSize desktop = game.desktop_size;
    eggwalk_test::Rgb menu = e2e::colour_of("menus/newmenu.mnu");
    eggwalk_test::Rgb black{0, 0, 0};
    auto at = [&](int x, int y) { return game.screen.pixel_at_top_left(x, y); };
    // The 160 x 120 test menu from the picture's lower-left corner: 133 x 100.
    auto menu_shown = [&] {
        return eggwalk_test::near_colour(at(166, 499), menu) && eggwalk_test::near_colour(at(297, 401), menu);
    };
    for (int i = 0; i < 10 && !menu_shown(); i++) {
        game.key(XK_space);
        eggwalk_test::wait_until(menu_shown, 2000);
    }
    ASSERT_TRUE(menu_shown()) << "no main menu in the window's picture";
    EXPECT_EQ(game.screen.screen_size(), desktop) << "the screen's mode changed";
    EXPECT_TRUE(eggwalk_test::near_colour(at(164, 499), black)) << "the bar left of the picture";
    EXPECT_TRUE(eggwalk_test::near_colour(at(300, 499), black)) << "the menu picture is too wide";
    EXPECT_TRUE(eggwalk_test::near_colour(at(166, 398), black)) << "the menu picture is too high";
    EXPECT_TRUE(eggwalk_test::near_colour(at(834, 499), black)) << "the bar right of the picture";
    EXPECT_EQ(game.screen.screen_size(), desktop);

    game.key(XK_Escape);
    auto status = game.process->wait_for_exit(e2e::WAIT_MS);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->exited_with(0)) << status->describe();
    EXPECT_EQ(game.screen.screen_size(), desktop);
}

// From the main menu into level 1, collecting the egg beside the start.
void collect_the_first_egg(const Game& game)
{
    game.key(XK_n);
    ASSERT_TRUE(game.shows_screen("menus/level1.mnu"));
    game.key(XK_space);
    ASSERT_TRUE(game.clock_just_started());
    game.keys(XK_Right, 6);
    ASSERT_TRUE(game.eggs_read(1));
}

// The test tones are sines of amplitude 0.5; the game plays the menu track and
// the pick-up sounds at volume 64 of 128.
constexpr double MENU_TRACK_AS_DESIGNED = 0.25;
constexpr double EGG_SOUND_AS_DESIGNED = 0.25;

TEST(Options, MusicAtHalfIsHalfAsLoudAndTheEffectsStayAsDesigned)
{
    Game game(with_arguments({"--music-volume", "50"}));
    ASSERT_TRUE(game.shows_slideshow());
    game.key(XK_space);
    ASSERT_TRUE(game.shows_screen("menus/newmenu.mnu"));
    // Half a second of the menu track (a new game reopens the device, and the
    // recording starts afresh).
    ASSERT_TRUE(eggwalk_test::wait_until([&] { return game.tone_loudness("sounds/jungle.ogg", 0) > 0.05; }, e2e::WAIT_MS))
        << "no menu track";
    EXPECT_NEAR(game.tone_loudness("sounds/jungle.ogg", 0), MENU_TRACK_AS_DESIGNED / 2, 0.015);
    collect_the_first_egg(game);
    ASSERT_TRUE(game.hears("sounds/egg.ogg", 0));
    EXPECT_NEAR(game.tone_loudness("sounds/egg.ogg", 0), EGG_SOUND_AS_DESIGNED, 0.025);
}

// A settings file to read; XDG_CONFIG_HOME points the game at it.
std::map<std::string, std::string> settings_environment(const std::string& folder, const std::string& text)
{
    std::filesystem::create_directories(folder + "/eggwalk");
    std::ofstream(folder + "/eggwalk/settings") << text;
    return {{"XDG_CONFIG_HOME", folder}};
}

TEST(Options, MuteIsSilentAndTheSettingsFileIsReadWithTheCommandLineWinning)
{
    // The file asks for a window and silence and has a bad line; the command
    // line asks for full screen, which wins. Muted, the game plays as always,
    // silently.
    std::string config = make_temp_dir("eggwalk-config");
    GameOptions options;
    options.env = settings_environment(config, "# mine\nwindow = yes\nmusic-volume = 140\nmute = yes\n");
    options.arguments = {"--fullscreen"};
    {
        Game game(options);
        ASSERT_TRUE(e2e::wait_for_game_mode(game, e2e::WAIT_MS)) << "--fullscreen loses to the file's window";
        ASSERT_TRUE(game.shows_slideshow());
        game.key(XK_space);
        ASSERT_TRUE(game.shows_screen("menus/newmenu.mnu"));
        EXPECT_GT(game.audio_bytes(), 0) << "nothing was recorded";
        EXPECT_EQ(game.loudest_sound(0, game.audio_bytes()), 0) << "the menu track was heard";
        collect_the_first_egg(game);
        EXPECT_GT(game.audio_bytes(), 0) << "nothing was recorded";
        EXPECT_EQ(game.loudest_sound(0, game.audio_bytes()), 0) << "the level track or the egg was heard";
        EXPECT_NE(game.process->stderr_text().find(config + "/eggwalk/settings:3: music-volume takes a whole number "
                                                            "from 0 to 100, not '140'; the line is ignored"),
                  std::string::npos)
            << game.process->stderr_text();
    }
    std::filesystem::remove_all(config);
}

TEST(Options, ABadCommandLineIsRefusedBeforeLookingForADisplay)
{
    // With no display the game would end with status 1 once it looked for one.
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* says;  // on standard error, or standard output for --help and --version
    };
    const Case cases[] = {
        {{"--music-volume", "140"}, 2, "eggwalk: --music-volume takes a whole number from 0 to 100, not '140'\n"
                                       "Try 'eggwalk --help' for more information.\n"},
        {{"--window", "--loud"}, 2, "eggwalk: unknown option '--loud'\nTry 'eggwalk --help' for more information.\n"},
        {{"--help"}, 0, "Usage: eggwalk [OPTION]..."},
        {{"--mute", "--version"}, 0, "eggwalk "},
        {{}, 1, "eggwalk: no graphical display found"},
    };
    for (const Case& c : cases) {
        GameOptions options = with_arguments(c.arguments);
        options.env = {{"DISPLAY", ""}};
        Game game(options);
        auto status = game.process->wait_for_exit(e2e::WAIT_MS);
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(status->exited_with(c.status)) << status->describe();
        std::string said = c.status == 0 ? game.process->stdout_text() : game.process->stderr_text();
        EXPECT_EQ(said.rfind(c.says, 0), 0u) << said;
        EXPECT_EQ(game.screen.screen_size(), game.desktop_size);
    }
}

}  // namespace
