// startup_bench -- times the real game from its start to its first pictures, on the display in $DISPLAY.
//
//   startup_bench GAME DATA_DIR [RUNS]
//
// Prints, per run and as medians, the time until the screen switches to game
// mode, and until the first slide appears: the slideshow puts it up at its
// first step, 250 ms after its first frame, so that time less 250 ms bounds the
// first frame from above. Then starts level 1 and prints the resident memory in play.
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e_game.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench GAME DATA_DIR [RUNS]\n");
        return 2;
    }
    int runs = argc >= 4 ? std::atoi(argv[3]) : 5;
    std::vector<double> to_mode, to_first_frame, play_mib;
    for (int run = 0; run < runs; run++) {
        e2e::GameOptions options = e2e::with_audio_driver("dummy");
        options.program = argv[1];
        options.data_dir = argv[2];
        e2e::PictureMatcher first_slide(argv[2], "movies/xqdpres2.itr", e2e::PictureMatcher::SLIDE);
        Clock::time_point start = Clock::now();
        e2e::Game game(options);
        if (!e2e::wait_for_game_mode(game, 20000))
            return 1;
        double mode_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!eggwalk_test::wait_until([&] { return first_slide.on_screen(game); }, 20000, 2))
            return 1;
        double slide_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::printf("run %d: game mode after %.0f ms, first slide after %.0f ms\n", run + 1, mode_ms, slide_ms);
        to_mode.push_back(mode_ms);
        to_first_frame.push_back(slide_ms - 250);
        e2e::PictureMatcher banner(argv[2], "sprites/grass/banner/grassBanner.xqd", e2e::PictureMatcher::BANNER);
        game.key(XK_space);
        game.key(XK_n);
        game.key(XK_space);
        if (!eggwalk_test::wait_until([&] { return banner.on_screen(game); }, 20000))
            return 1;
        play_mib.push_back(e2e::resident_kb(game.process->pid()) / 1024.0);
        std::printf("        resident in play on level 1: %.0f MiB\n", play_mib.back());
        game.key(XK_q);
        game.key(XK_q);
        game.process->wait_for_exit(5000);
    }
    std::printf("median: game mode %.0f ms; first slideshow frame within %.0f ms of the start; %.0f MiB in play\n",
                median(to_mode), median(to_first_frame), median(play_mib));
    return 0;
}
