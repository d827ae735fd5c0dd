// An installed game: the launcher on the path starts it from any folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "asset_tree.h"
#include "e2e_game.h"

namespace {

using e2e::PictureMatcher;

TEST(InstalledGame, TheLauncherStartsTheGameFromAnyFolderAndQuitsThroughTheMainMenu)
{
    std::string prefix = make_temp_dir("eggwalk-prefix");
    {
        // Installs this build into the temporary prefix with cmake --install; the inner scope ends
        // that process before the game starts.
        eggwalk_test::GameProcess install(
            eggwalk_test::ProcessSpec({"cmake", "--install", EGGWALK_BUILD_DIR, "--prefix", prefix}));
        // An install copies the whole game, so it gets a minute rather than WAIT_MS.
        auto status = install.wait_for_exit(60000);
        ASSERT_TRUE(status.has_value() && status->exited_with(0)) << install.stderr_text();
    }
    const std::filesystem::path installed(prefix);
    // A non-empty data_dir keeps Game from making a fresh test asset tree, so the installed data
    // are what the game loads.
    std::string data = (installed / "share/games/eggwalk").string();
    e2e::GameOptions options = e2e::with_audio_driver("dummy");
    options.program = (installed / "bin/eggwalk").string();
    options.data_dir = data;
    // From the temporary folder, the launcher cannot find the data by the working directory.
    options.working_dir = std::filesystem::temp_directory_path().string();  // anywhere but the data folder
    {
        e2e::Game game(options);
        ASSERT_TRUE(e2e::wait_for_game_mode(game, 20000)) << "no game screen";
        // These are real pictures, not the test tree's single colours, so PictureMatcher samples
        // their own points from the installed data.
        PictureMatcher first_slide(data, "movies/xqdpres2.itr", PictureMatcher::SLIDE);
        EXPECT_TRUE(eggwalk_test::wait_until([&] { return first_slide.on_screen(game); }, 20000))
            << "the slideshow did not show its first slide";
        PictureMatcher menu(data, "menus/newmenu.mnu", PictureMatcher::SCREEN);
        game.key(XK_space);
        ASSERT_TRUE(eggwalk_test::wait_until([&] { return menu.on_screen(game); }, 20000)) << "no main menu";
        // Q on the main menu quits, which must end with status 0.
        game.key(XK_q);
        auto status = game.process->wait_for_exit(e2e::WAIT_MS);
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(status->exited_with(0)) << status->describe();
    }
    std::filesystem::remove_all(prefix);
}

}  // namespace
