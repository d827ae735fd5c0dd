// eggwalk_bench -- measures play frames per second and the cost of a level change,
// run inside the game's data folder under a display.
//
//   eggwalk_bench frames [LEVEL] [FRAMES]   frames per second, with and without
//                                           skipping off-screen cells, interleaved
//   eggwalk_bench level-change              level file, theme and music decode, per level
//   eggwalk_bench window-rate [SECONDS]     frames per second and CPU share of the game's own
//                                           screen set-up, on a still menu and in play on level 1
//                                           (under Xvfb: the paced full-screen window)
#include <GL/freeglut.h>
#include <SDL.h>
#include <sys/resource.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game_screen.h"
#include "level/level_file.h"
#include "level/progression.h"
#include "level/themes.h"
#include "media/sound.h"
#include "play/cell_sprites.h"
#include "play/play_frame.h"
#include "play/player.h"
#include "shell/display.h"
#include "shell/glut_bridge.h"
#include "shell/screens.h"

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed steady-clock time as fractional milliseconds.
double ms_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Draws and swaps `frames` full play frames back to back. glFinish before reading the clock makes
// queued GL work count toward the time. For example, 100 frames in 400 ms give 100 × 1000 / 400 =
// 250 fps.
double frames_per_second(int frames)
{
    Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; i++) {
        glClear(GL_COLOR_BUFFER_BIT);
        draw_world();
        draw_player();
        swap_frame();
    }
    glFinish();
    return frames * 1000.0 / ms_since(start);
}

int run_frames(int level, int frames)
{
    open_plain_window_for("eggwalk_bench", "Eggwalk benchmark");
    load_player_sprites();
    load_egg_sprites();
    load_prowler_sprites();
    load_powerup_sprites();
    // LEVEL_TABLE is 0-based, so level 1 is entry 0; main has already checked the range.
    read_level(LEVEL_TABLE[level - 1].level_file);
    load_theme(level_state.level_theme);
    // The 20 warm-up frames are not timed, so first-use costs stay out of the rounds.
    frames_per_second(20);  // warm-up
    std::vector<double> every_cell, skipping;
    // Rounds alternate the two settings, so any drift over the run touches both series alike.
    for (int round = 0; round < 3; round++) {
        set_offscreen_cell_skip(false);
        every_cell.push_back(frames_per_second(frames));
        set_offscreen_cell_skip(true);
        skipping.push_back(frames_per_second(frames));
    }
    // With 3 sorted values, index 1 is the median.
    std::sort(every_cell.begin(), every_cell.end());
    std::sort(skipping.begin(), skipping.end());
    std::printf("level %d, %d frames a round, 3 rounds (median fps):\n", level, frames);
    std::printf("  drawing all 3072 cells:       %7.1f fps\n", every_cell[1]);
    std::printf("  skipping off-screen cells:    %7.1f fps\n", skipping[1]);
    // For example, 300 fps skipping against 100 fps drawing everything prints 3.00 x.
    std::printf("  speed-up:                     %7.2f x\n", skipping[1] / every_cell[1]);
    return 0;
}

// For every level, this times three steps in turn: the level file, the theme (with glFinish so
// uploads count), and restarting the music. The total runs from the file read to the end of the
// music step.
int run_level_change()
{
    open_plain_window_for("eggwalk_bench", "Eggwalk benchmark");
    SDL_Init(SDL_INIT_AUDIO);
    // Music is already playing before the first level, so each level's free-and-close step has the
    // same work to do.
    play_music("./sounds/jungle.ogg", -1, 2);
    std::printf("%-6s %10s %10s %12s %10s\n", "level", "file ms", "theme ms", "music ms", "total ms");
    double worst = 0;
    for (int level = 1; level <= LEVEL_COUNT; level++) {
        const LevelEntry& entry = LEVEL_TABLE[level - 1];
        Clock::time_point start = Clock::now();
        read_level(entry.level_file);
        double file_ms = ms_since(start);
        Clock::time_point theme_start = Clock::now();
        load_theme(level_state.level_theme);
        glFinish();
        double theme_ms = ms_since(theme_start);
        Clock::time_point music_start = Clock::now();
        // The old track is freed and audio closed before play_music, so each row pays for a full
        // restart.
        free_chunk(sound_slots.music_chunk);
        Mix_CloseAudio();
        play_music(entry.music_file, -1, 5);
        double music_ms = ms_since(music_start);
        double total = ms_since(start);
        worst = std::max(worst, total);
        std::printf("%-6d %10.2f %10.2f %12.1f %10.1f\n", level, file_ms, theme_ms, music_ms, total);
    }
    std::printf("slowest level change: %.1f ms\n", worst);
    Mix_CloseAudio();
    return 0;
}

// getrusage(RUSAGE_SELF) sums user and system time over the whole process, with microseconds
// converted by /1e6.
double cpu_seconds_so_far()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One stretch of the window-rate run: a screen's frames counted for a time.
struct RateStretch {
    const char* name;
    // The screen's frame handler that this stretch calls once per frame.
    FrameHandler draw;
    int frames = 0;
    // cpu_start and start are set together by start_stretch, at the moment counting begins.
    double cpu_start = 0;
    Clock::time_point start;
};

// The two stretches run in order: the menu, then play. current indexes the running one, and
// seconds is each stretch's length, overwritten by run_window_rate.
struct RateRun {
    RateStretch stretches[2] = {{"still main menu", menu_frame, 0, 0, {}}, {"play, level 1", play_frame, 0, 0, {}}};
    int current = 0;
    double seconds = 5;
};

// Global, because GLUT display and idle callbacks take no arguments.
RateRun rate_run;

void start_stretch(RateStretch& stretch)
{
    stretch.start = Clock::now();
    stretch.cpu_start = cpu_seconds_so_far();
}

// Both figures divide by the same wall time. For example, 300 frames and 0.5 s of CPU over 5 s
// print 60.0 fps and a share of 0.100.
void report_stretch(const RateStretch& stretch)
{
    double wall = ms_since(stretch.start) / 1000.0;
    std::printf("  %-16s %7.1f fps, CPU share %.3f\n", stretch.name, stretch.frames / wall,
                (cpu_seconds_so_far() - stretch.cpu_start) / wall);
}

// Installed as both display and idle handler. It draws one frame of the current stretch and counts
// it, and once the stretch's time is up it reports and moves on.
void rate_frame()
{
    RateStretch& stretch = rate_run.stretches[rate_run.current];
    stretch.draw();
    stretch.frames++;
    if (ms_since(stretch.start) < rate_run.seconds * 1000)
        return;
    report_stretch(stretch);
    // After the second stretch the main loop is left, and glutMainLoop returns to run_window_rate.
    if (++rate_run.current == 2) {
        glutLeaveMainLoop();
        return;
    }
    // The handlers are set again after enter_play, so rate_frame keeps driving the frames of the
    // play stretch.
    enter_play();
    set_display_handler(rate_frame);
    set_idle_handler(rate_frame);
    start_stretch(rate_run.stretches[rate_run.current]);
}

int run_window_rate(double seconds)
{
    // This uses the game's own screen set-up, so the pacing from pace_game_screen applies, unlike
    // the plain window of the other runs.
    open_game_screen_for("eggwalk_bench");
    SDL_Init(SDL_INIT_AUDIO);
    load_player_sprites();
    load_egg_sprites();
    load_prowler_sprites();
    load_powerup_sprites();
    new_game();
    show_screen(SCREEN_MAIN_MENU);
    rate_run.seconds = seconds;
    std::printf("%s, %.0f s a stretch:\n", in_game_mode() ? "game mode" : "full-screen window", seconds);
    set_display_handler(rate_frame);
    set_idle_handler(rate_frame);
    // The first stretch starts only now, so loading time is not counted in it.
    start_stretch(rate_run.stretches[0]);
    glutMainLoop();
    Mix_CloseAudio();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "frames") == 0) {
        // Defaults are level 20 and 100 frames a round.
        int level = argc >= 3 ? std::atoi(argv[2]) : 20;
        int frames = argc >= 4 ? std::atoi(argv[3]) : 100;
        // The range check comes before LEVEL_TABLE is indexed with level − 1.
        if (level < 1 || level > LEVEL_COUNT || frames < 1) {
            std::fprintf(stderr, "eggwalk_bench: level must be 1..20 and frames positive\n");
            return 2;
        }
        return run_frames(level, frames);
    }
    if (argc >= 2 && std::strcmp(argv[1], "level-change") == 0)
        return run_level_change();
    if (argc >= 2 && std::strcmp(argv[1], "window-rate") == 0)
        return run_window_rate(argc >= 3 ? std::atof(argv[2]) : 5);
    std::fprintf(stderr, "usage: eggwalk_bench frames [LEVEL] [FRAMES] | eggwalk_bench level-change"
                         " | eggwalk_bench window-rate [SECONDS]\n"
                         "(run inside the game's data folder, under a display)\n");
    // An unknown or missing mode prints usage and returns 2, like a bad argument.
    return 2;
}
