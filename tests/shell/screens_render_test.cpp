// Picture screens as drawn: the picture at the lower-left corner, a cleared screen without it.
#include <gtest/gtest.h>

#include <cstdio>

#include "asset_tree.h"
#include "game_reset.h"
#include "gl_window.h"
#include "shell/screens.h"

namespace {

// Each test opens a real GL window so pixels can be read back.
class PictureScreens : public testing::Test {
protected:
    void SetUp() override
    {
        enter_test_asset_tree();
        reset_game_state();
        open_test_window();
    }
};

// The menu picture fills (0,0) to (159,119), so its colour shows at both corners and black just
// past them at (160,120).
TEST_F(PictureScreens, ThePictureIsDrawnFromTheLowerLeftCornerAtItsOwnSize)
{
    show_screen(SCREEN_MAIN_MENU);
    menu_frame();
    EXPECT_TRUE(near_colour(pixel_at(0, 0), picture_colour("menus/newmenu.mnu")));
    EXPECT_TRUE(near_colour(pixel_at(159, 119), picture_colour("menus/newmenu.mnu")));
    EXPECT_TRUE(near_colour(pixel_at(160, 120), {0, 0, 0}));
}

TEST_F(PictureScreens, APictureThatFailsToLoadLeavesAClearedScreenAndTheGameGoesOn)
{
    show_screen(SCREEN_MAIN_MENU);
    testing::internal::CaptureStderr();
    load_level_card(99);  // no such card: the picture stays
    // Moving the file away makes the credits load fail. The name is restored at once, so later
    // tests find it.
    std::rename("menus/credits.mnu", "menus/credits.away");
    show_screen(SCREEN_CREDITS);
    std::rename("menus/credits.away", "menus/credits.mnu");
    std::string err = testing::internal::GetCapturedStderr();
    // rfind from position 0 matches only at the start, so this checks the message begins with that
    // text.
    EXPECT_EQ(err.rfind("Unable to load ./menus/credits.mnu: ", 0), 0u) << err;
    menu_frame();
    // Samples a diagonal from (0,0) to (190,95), which must be all black, so the menu picture
    // drawn before did not remain.
    for (int x = 0; x < 200; x += 10)
        EXPECT_TRUE(near_colour(pixel_at(x, x / 2), {0, 0, 0})) << "x " << x;
    // Returning to the menu draws its picture again, so the failed load does not stick.
    show_screen(SCREEN_MAIN_MENU);
    menu_frame();
    EXPECT_TRUE(near_colour(pixel_at(0, 0), picture_colour("menus/newmenu.mnu")));
}

}  // namespace
