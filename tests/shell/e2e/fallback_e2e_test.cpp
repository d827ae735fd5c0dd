// Where the display cannot give full-screen game mode: a full-screen window, the picture scaled to fit.
#include <gtest/gtest.h>

#include "e2e_game.h"

namespace {

using e2e::Game;

TEST(WindowFallback, ShowsTheFirstFrameThenTheMenuScaledWithBarsAndTheHudWhereTheScaledLayoutPutsIt)
{
    Game game("dummy");
    ASSERT_TRUE(game.shows_slideshow()) << "no first frame";
    e2e::ScreenSize desktop = game.screen.screen_size();
    ASSERT_EQ(desktop, (e2e::ScreenSize{1280, 1024})) << "expected the 1280x1024 test display";

    game.key(XK_space);
    ASSERT_TRUE(game.shows_screen("menus/newmenu.mnu"));
    // The 160 x 120 test menu scaled by 1.6 fills 256 x 192 pixels from the
    // picture's lower-left corner, which sits 32 pixels above the desktop's bottom.
    eggwalk_test::Rgb menu = e2e::colour_of("menus/newmenu.mnu");
    EXPECT_TRUE(eggwalk_test::near_colour(game.screen.pixel_at_top_left(1, 1024 - 33), menu));
    EXPECT_TRUE(eggwalk_test::near_colour(game.screen.pixel_at_top_left(254, 1024 - 32 - 191), menu));
    EXPECT_TRUE(eggwalk_test::near_colour(game.screen.pixel_at_top_left(258, 1024 - 33), {0, 0, 0}));
    EXPECT_TRUE(eggwalk_test::near_colour(game.screen.pixel_at_top_left(1, 1024 - 31), {0, 0, 0}))
        << "the bar below the picture should be black";
    EXPECT_TRUE(eggwalk_test::near_colour(game.screen.pixel_at_top_left(640, 10), {0, 0, 0}))
        << "the bar above the picture should be black";

    game.key(XK_n);
    ASSERT_TRUE(game.shows_screen("menus/level1.mnu"));
    game.key(XK_space);
    EXPECT_TRUE(game.clock_just_started()) << "HUD digits not where the scaled layout puts them";
    EXPECT_TRUE(game.eggs_read(2));
}

}  // namespace
