// A stop signal that arrives during long work is acted on inside that work, not after it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "core/stop_signal.h"
#include "game_reset.h"
#include "media/image.h"
#include "media/sound.h"

namespace {

void say_desktop_back()
{
    std::fprintf(stderr, "desktop back\n");
}

struct LongWork {
    const char* name;
    void (*run)();
};

// Each piece of work starts with a stop already pending, as when SIGTERM comes
// while a level change is under way. Ending by the signal shows the work looked
// for it; a finished load would end with status 0 instead.
TEST(StopSignal, ASignalPendingDuringALoadEndsTheGameThereWithTheDesktopBack)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const LongWork works[] = {
        {"a picture", [] { SDL_FreeSurface(load_image("menus/newmenu.mnu")); }},
        {"a level track", [] { play_music("./sounds/home.ogg", -1, 1); }},
    };
    enter_test_asset_tree();
    for (const LongWork& work : works) {
        EXPECT_EXIT(
            {
                catch_stop_signals(say_desktop_back);
                std::raise(SIGTERM);
                work.run();
                std::exit(0);
            },
            testing::KilledBySignal(SIGTERM), "desktop back")
            << "loading " << work.name;
    }
}

}  // namespace
