// cpu_share_bench -- how much processor time the real game takes on a still menu
// and in play, on the display in $DISPLAY (game mode under Xorg, the paced
// window under Xvfb).
//
//   cpu_share_bench GAME DATA_DIR [SECONDS]
//
// The share is the game process's user plus system time over the wall time of
// each measured stretch (1.0 is one whole core), read from /proc/PID/stat.
#include <X11/keysym.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "e2e_game.h"

namespace {

using Clock = std::chrono::steady_clock;

// User plus system time of a process so far, in seconds (-1 when unreadable).
double cpu_seconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t after_name = text.rfind(')');
    if (after_name == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(after_name + 2));
    std::string field;
    long user = 0, system = 0;
    for (int number = 3; number <= 15 && fields >> field; number++) {
        if (number == 14)
            user = std::atol(field.c_str());
        if (number == 15)
            system = std::atol(field.c_str());
    }
    return (double)(user + system) / (double)sysconf(_SC_CLK_TCK);
}

double cpu_share_over(pid_t pid, int seconds)
{
    double cpu_before = cpu_seconds(pid);
    Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    double cpu_after = cpu_seconds(pid);
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return (cpu_after - cpu_before) / wall;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: cpu_share_bench GAME DATA_DIR [SECONDS]\n");
        return 2;
    }
    int seconds = argc >= 4 ? std::atoi(argv[3]) : 10;
    e2e::GameOptions options = e2e::with_audio_driver("dummy");
    options.program = argv[1];
    options.data_dir = argv[2];
    e2e::Game game(options);
    e2e::PictureMatcher menu(argv[2], "menus/newmenu.mnu", e2e::PictureMatcher::SCREEN);
    e2e::PictureMatcher banner(argv[2], "sprites/grass/banner/grassBanner.xqd", e2e::PictureMatcher::BANNER);
    const char* server = std::getenv("EGGWALK_DISPLAY_SERVER");
    pid_t pid = game.process->pid();

    // Keys typed before the screen exists are lost: retry space until the menu shows.
    bool on_menu = eggwalk_test::wait_until([&] {
        game.key(XK_space);
        return eggwalk_test::wait_until([&] { return menu.on_screen(game); }, 500);
    }, 30000);
    if (!on_menu) {
        std::fprintf(stderr, "the main menu never showed\n");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    double menu_share = cpu_share_over(pid, seconds);

    game.key(XK_n);
    game.key(XK_space);
    if (!eggwalk_test::wait_until([&] { return banner.on_screen(game); }, 20000)) {
        std::fprintf(stderr, "play never showed\n");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    double play_share = cpu_share_over(pid, seconds);

    std::printf("%s: CPU share (user + system over wall, %d s each): still main menu %.3f, play on level 1 %.3f\n",
                server ? server : "display", seconds, menu_share, play_share);
    game.key(XK_q);
    game.key(XK_q);
    game.process->wait_for_exit(5000);
    return 0;
}
