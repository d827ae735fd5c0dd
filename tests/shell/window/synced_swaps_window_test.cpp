// Synced swaps asked for in the game's screen, in game mode (under Xorg) and in
// the window fallback (under Xvfb), read back through the swap-control
// extension's own query. The suite runs this on a renderer that offers swap
// control and starts with an interval of 0 (Mesa's zink, vblank_mode=1), so
// only the game's own request can make it 1.
#include <gtest/gtest.h>

#include <GL/glx.h>

#include <cstdlib>
#include <string>

#include "game_screen.h"
#include "shell/display.h"
#include "shell/synced_swaps.h"

namespace {

TEST(GameScreen, AsksForSyncedSwapsInGameModeAndInTheWindow)
{
    open_game_screen_for("eggwalk-synced-swaps-test");
    const char* server = std::getenv("EGGWALK_DISPLAY_SERVER");
    const bool xorg = server != nullptr && std::string(server) == "xorg";
    ASSERT_EQ(in_game_mode(), xorg) << (xorg ? "Xorg switches modes; game mode was expected"
                                             : "Xvfb cannot switch modes; the window fallback was expected");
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
        FAIL() << "this display offers neither GLX_EXT_swap_control nor GLX_MESA_swap_control, so the request "
                  "cannot be read back; run it on a renderer that does (tests/CMakeLists.txt uses Mesa's zink)";
    }
    EXPECT_EQ(interval, 1u);
}

}  // namespace
