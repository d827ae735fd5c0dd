// eggwalk-music-bench: times decoding sounds the way the game does at each level change.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <time.h>

#include <SDL.h>

#include "media/sound.h"

namespace {

// Printed to standard error both for an unknown option and when no file is given, followed by exit
// status 2.
const char* USAGE = "usage: eggwalk-music-bench [--runs N] [--limit-ms MS] FILE...\n"
                    "  decodes each FILE N times (default 10) with the game's Mix_LoadWAV_RW at the\n"
                    "  game's device settings and prints best, median and worst wall-clock times and the\n"
                    "  best processor time; with --limit-ms, fails when any file's best processor time is\n"
                    "  over MS (processor time, so other programs busy on the machine do not count)\n";

// Processor time used by the calling thread, in milliseconds; the difference between two calls
// counts only the decoding work, not time spent waiting for the disk or the scheduler.
double thread_cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Accepts only text that strtod reads to its end with a positive result, so "10x", "0" and "-3"
// are refused; the caller then treats the option itself as bad.
bool read_number(const char* text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && value > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 10;
    double limit_ms = 0;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        double v = 0;
        // An option takes its value only when a following argument exists and parses; otherwise
        // the dash test below rejects it, so a trailing "--runs" ends with status 2.
        if ((a == "--runs" || a == "--limit-ms") && i + 1 < argc && read_number(argv[i + 1], v)) {
            (a == "--runs" ? runs = int(v) : limit_ms = v, ++i);
        } else if (a.starts_with("-")) {
            std::fprintf(stderr, "eggwalk-music-bench: bad option '%s'\n%s", a.c_str(), USAGE);
            return 2;
        } else {
            files.push_back(a);
        }
    }
    // "--runs 0.5" passes read_number but truncates to 0, and is caught here.
    if (files.empty() || runs < 1) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    // Decoding costs the same whatever the output device, so run without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Opening the mixer at the game's settings makes Mix_LoadWAV_RW convert each sound to the same
    // format as in the game, so the conversion is part of the timed cost.
    if (SDL_Init(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(AUDIO_FREQUENCY, AUDIO_SAMPLE_FORMAT, AUDIO_CHANNELS, AUDIO_CHUNK_SIZE) != 0) {
        std::fprintf(stderr, "eggwalk-music-bench: cannot open audio: %s\n", Mix_GetError());
        return 1;
    }
    int status = 0;
    std::printf("%-28s %8s %9s %9s %9s %9s\n", "file", "seconds", "best ms", "median ms", "worst ms", "cpu ms");
    for (const std::string& path : files) {
        std::vector<double> times;
        double seconds = 0;
        // Starts huge so the first run's time always replaces it.
        double best_cpu = 1e300;
        for (int r = 0; r < runs; ++r) {
            double cpu_start = thread_cpu_ms();
            auto start = std::chrono::steady_clock::now();
            // The final 1 lets the loader close the stream, and the timed span includes opening
            // the file.
            Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
            auto stop = std::chrono::steady_clock::now();
            best_cpu = std::min(best_cpu, thread_cpu_ms() - cpu_start);
            if (!chunk) {
                std::fprintf(stderr, "eggwalk-music-bench: %s does not decode: %s\n", path.c_str(), Mix_GetError());
                status = 1;
                break;
            }
            // Length from the decoded byte count, taking two bytes per sample; at 44100 Hz stereo,
            // 176400 bytes make one second.
            seconds = double(chunk->alen) / (AUDIO_FREQUENCY * AUDIO_CHANNELS * 2);
            Mix_FreeChunk(chunk);
            times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
        }
        // Skips a file whose first run failed; a later failure still prints the runs already
        // timed.
        if (times.empty())
            continue;
        std::sort(times.begin(), times.end());
        // Without a '/', npos + 1 wraps to 0 and the whole path is kept.
        std::string name = path.substr(path.find_last_of('/') + 1);
        std::printf("%-28s %8.1f %9.1f %9.1f %9.1f %9.1f\n", name.c_str(), seconds, times.front(),
                    times[times.size() / 2], times.back(), best_cpu);
        if (limit_ms > 0 && best_cpu > limit_ms) {
            std::fprintf(stderr, "eggwalk-music-bench: %s takes %.1f ms of processor time at best, over %.0f ms\n",
                         path.c_str(), best_cpu, limit_ms);
            status = 1;
        }
    }
    Mix_CloseAudio();
    SDL_Quit();
    return status;
}
