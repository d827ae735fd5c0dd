// Synced swaps asked for in the game's screen where the display offers a way to
// ask; read back through the extension's own query.
#include <gtest/gtest.h>

#include <GL/glx.h>

#include "game_screen.h"
#include "shell/synced_swaps.h"

namespace {

TEST(GameScreen, AsksForSyncedSwapsWhereTheDisplayOffersAWay)
{
    open_game_screen_for("eggwalk-synced-swaps-test");
    Display* display = glXGetCurrentDisplay();
    ASSERT_NE(display, nullptr);
    GLXDrawable window = glXGetCurrentDrawable();
    SwapControl offered = choose_swap_control(glXQueryExtensionsString(display, DefaultScreen(display)));

    unsigned int interval = 0;
    if (offered == SwapControl::EXT) {
        glXQueryDrawable(display, window, GLX_SWAP_INTERVAL_EXT, &interval);
    } else if (offered == SwapControl::MESA) {
        auto get_interval = reinterpret_cast<PFNGLXGETSWAPINTERVALMESAPROC>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXGetSwapIntervalMESA")));
        ASSERT_NE(get_interval, nullptr);
        interval = (unsigned int)get_interval();
    } else {
        GTEST_SKIP() << "this display offers no swap-control extension whose interval can be read back";
    }
    EXPECT_EQ(interval, 1u);
}

}  // namespace
