// eggwalk-music-finish: makes a synthesiser render into a finished, levelled game sound.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "finish.h"
#include "loudness.h"
#include "wav_io.h"

namespace {

// Shown with exit status 2 on any argument error.
const char* USAGE =
    "usage: eggwalk-music-finish IN.wav OUT.wav (--loop LEAD_IN_S LENGTH_S | --effect MAX_S)\n"
    "                            (--loudness LUFS | --peak DBFS) [--ceiling DBFS]\n"
    "  --loop      cut a loop of LENGTH_S seconds starting LEAD_IN_S in, folding the tail onto its start\n"
    "  --effect    trim silence and cut to at most MAX_S seconds\n"
    "  --loudness  level to this integrated loudness (music)\n"
    "  --peak      level so the loudest sample sits here (effects)\n"
    "  --ceiling   no sample may exceed this; louder peaks are limited (default -1 dBFS)\n";

// Reads args[i] as a finite number; i is never 0 here because callers pre-increment, so args[i -
// 1] is the argument before it. For "--loop 2" with nothing after, the message names "2", not
// "--loop".
double number(const std::vector<std::string>& args, std::size_t i)
{
    if (i >= args.size())
        throw std::invalid_argument(args[i - 1] + " needs a number");
    char* end = nullptr;
    double v = std::strtod(args[i].c_str(), &end);
    if (end == args[i].c_str() || *end != '\0' || !std::isfinite(v))
        throw std::invalid_argument("'" + args[i] + "' is not a number (after " + args[i - 1] + ")");
    return v;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> files;
    std::optional<double> lead_in, length, max_seconds, loudness, peak;
    double ceiling = -1.0;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a == "--loop") {
                lead_in = number(args, ++i);
                length = number(args, ++i);
            } else if (a == "--effect") {
                max_seconds = number(args, ++i);
            } else if (a == "--loudness") {
                loudness = number(args, ++i);
            } else if (a == "--peak") {
                peak = number(args, ++i);
            } else if (a == "--ceiling") {
                ceiling = number(args, ++i);
            } else if (a.starts_with("--")) {
                throw std::invalid_argument("unknown option " + a);
            } else {
                files.push_back(a);
            }
        }
        // Equal has_value results mean both or neither were given, so exactly one of each pair is
        // required; a repeated option simply overwrites its earlier value.
        if (files.size() != 2 || (length.has_value() == max_seconds.has_value()) ||
            (loudness.has_value() == peak.has_value()))
            throw std::invalid_argument("need IN and OUT, one of --loop/--effect and one of --loudness/--peak");
        // A lead-in of zero is allowed; loop length and effect length must be above zero.
        if ((length && (*length <= 0 || *lead_in < 0)) || (max_seconds && *max_seconds <= 0))
            throw std::invalid_argument("times must be positive");
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "eggwalk-music-finish: %s\n%s", e.what(), USAGE);
        return 2;
    }

    try {
        Audio render = read_wav(files[0]);
        Audio out;
        if (length) {
            // Seconds become frames by rounding: a 1.5 s lead-in at 48000 Hz starts the loop at
            // frame 72000.
            out = fold_loop(render, std::size_t(std::lround(*lead_in * render.rate)),
                            std::size_t(std::lround(*length * render.rate)));
        } else {
            // Truncated, not rounded, so the limit is never exceeded by a frame.
            out = trim_effect(render, std::size_t(*max_seconds * render.rate));
        }
        // The same meter is used before and after, so the printed figures compare like with like.
        auto level = [&] {
            return loudness ? integrated_loudness(out.samples.data(), out.frames(), out.rate)
                            : peak_dbfs(out.samples.data(), out.frames());
        };
        double before = level();
        // Silence reads -inf on either meter, and so does a sound under 400 ms when --loudness is
        // chosen.
        if (!std::isfinite(before))
            throw std::runtime_error(files[0] + ": nothing to level, the sound is silent");
        // The gain is target minus measure: -20 LUFS measured with a -16 target adds 4 dB.
        apply_gain_db(out, (loudness ? *loudness : *peak) - before);
        // A loop is limited as a loop, so the gain at its seam is continuous.
        double reduced = limit_peaks(out, ceiling, length.has_value());
        // to_string gives six decimals and four characters are kept, so 1.234567 shows as "1.23"
        // and 12.3456 as "12.3".
        std::string limited = reduced > 0.05 ? ", limited by " + std::to_string(reduced).substr(0, 4) + " dB" : "";
        // The level after is measured after limiting, so it can fall short of the target.
        std::printf("  %s: %.1f s, %s %.1f -> %.1f, peak %.1f dBFS%s\n", files[1].c_str(),
                    double(out.frames()) / out.rate, loudness ? "loudness LUFS" : "peak dBFS", before,
                    level(), peak_dbfs(out.samples.data(), out.frames()), limited.c_str());
        write_wav16(files[1], out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eggwalk-music-finish: %s\n", e.what());
        return 1;
    }
    return 0;
}
