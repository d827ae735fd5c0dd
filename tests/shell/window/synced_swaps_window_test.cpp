// Synced swaps asked for in the game's screen where the display offers a way to
// ask; read back through the extension's own query. Under the plain software
// renderer no way is offered and the case is skipped; the suite runs it again on
// a renderer that offers one (EGGWALK_EXPECT_SWAP_CONTROL=1), where a skip is a
// failure.
#include <gtest/gtest.h>

#include <GL/glx.h>

#include <cstdlib>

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
    } else if (std::getenv("EGGWALK_EXPECT_SWAP_CONTROL") != nullptr) {
        FAIL() << "this display was expected to offer GLX_EXT_swap_control or GLX_MESA_swap_control";
    } else {
        GTEST_SKIP() << "this display offers no swap-control extension whose interval can be read back";
    }
    EXPECT_EQ(interval, 1u);
}

}  // namespace
