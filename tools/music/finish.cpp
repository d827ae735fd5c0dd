// Loop folding, effect trimming, gain and a look-ahead peak limiter.
#include "finish.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <string>

Audio fold_loop(const Audio& render, std::size_t start, std::size_t length)
{
    if (length == 0 || start + length > render.frames())
        throw std::runtime_error("render has " + std::to_string(render.frames()) + " frames, loop needs " +
                                 std::to_string(start + length));
    Audio loop;
    loop.rate = render.rate;
    loop.samples.assign(render.samples.begin() + long(start * 2), render.samples.begin() + long((start + length) * 2));
    for (std::size_t f = start + length; f < render.frames(); ++f) {
        std::size_t at = (f - start) % length;
        loop.samples[at * 2] += render.samples[f * 2];
        loop.samples[at * 2 + 1] += render.samples[f * 2 + 1];
    }
    return loop;
}

Audio trim_effect(const Audio& render, std::size_t max_frames)
{
    const float start_level = 0.003f;   // about -50 dBFS
    const float end_level = 0.0005f;    // about -66 dBFS
    std::size_t frames = render.frames();
    std::size_t first = frames, last = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        float v = std::max(std::fabs(render.samples[f * 2]), std::fabs(render.samples[f * 2 + 1]));
        if (v > start_level && first == frames)
            first = f;
        if (v > end_level)
            last = f;
    }
    if (first == frames)
        throw std::runtime_error("effect render is silent");
    std::size_t margin = std::size_t(render.rate) / 500;  // keep 2 ms before the attack
    first = first > margin ? first - margin : 0;
    std::size_t count = std::min(last + 1 - first, max_frames);
    Audio out;
    out.rate = render.rate;
    out.samples.assign(render.samples.begin() + long(first * 2), render.samples.begin() + long((first + count) * 2));
    std::size_t fade = std::min<std::size_t>(count, std::size_t(render.rate) * (count == max_frames ? 150 : 20) / 1000);
    for (std::size_t i = 0; i < fade; ++i) {
        double g = 0.5 - 0.5 * std::cos(3.141592653589793 * double(i) / double(fade));
        std::size_t f = count - 1 - i;
        out.samples[f * 2] = float(out.samples[f * 2] * g);
        out.samples[f * 2 + 1] = float(out.samples[f * 2 + 1] * g);
    }
    return out;
}

void apply_gain_db(Audio& audio, double gain_db)
{
    float g = float(std::pow(10.0, gain_db / 20.0));
    for (float& s : audio.samples)
        s *= g;
}

double limit_peaks(Audio& audio, double ceiling_dbfs, bool wrap)
{
    std::size_t frames = audio.frames();
    if (frames == 0)
        return 0.0;
    const double ceiling = std::pow(10.0, ceiling_dbfs / 20.0);
    const std::size_t ahead = std::max<std::size_t>(1, std::size_t(audio.rate) * 3 / 1000);
    const double release = 1.0 / (0.12 * audio.rate);  // recover full gain over ~120 ms
    // With wrap, the frames around the seam are processed with their neighbours from the
    // other end so the gain curve is continuous across it.
    std::size_t pad = wrap ? std::min(frames, ahead * 2 + std::size_t(0.15 * audio.rate)) : 0;
    std::size_t total = frames + 2 * pad;
    auto at = [&](std::size_t i) { return ((i + frames) - pad % frames) % frames; };

    std::vector<double> need(total);
    for (std::size_t i = 0; i < total; ++i) {
        std::size_t f = wrap ? at(i) : i;
        double v = std::max(std::fabs(audio.samples[f * 2]), std::fabs(audio.samples[f * 2 + 1]));
        need[i] = v > ceiling ? ceiling / v : 1.0;
    }
    // Minimum over the next `ahead` frames, then a release that only ever rises slowly,
    // then a box average over the same length: the average at a peak never exceeds it.
    std::vector<double> hold(total);
    std::deque<std::size_t> window;
    for (std::size_t j = total; j-- > 0;) {
        while (!window.empty() && need[window.back()] >= need[j])
            window.pop_back();
        window.push_back(j);
        while (window.front() > j + ahead)
            window.pop_front();
        hold[j] = need[window.front()];
    }
    for (std::size_t i = 1; i < total; ++i)
        hold[i] = std::min(hold[i], hold[i - 1] + release);
    std::vector<double> gain(total);
    double sum = 0;
    for (std::size_t i = 0; i < total; ++i) {
        sum += hold[i];
        if (i >= ahead + 1)
            sum -= hold[i - ahead - 1];
        gain[i] = sum / double(std::min(i + 1, ahead + 1));
    }
    double deepest = 1.0;
    Audio out = audio;
    for (std::size_t i = pad; i < pad + frames; ++i) {
        std::size_t f = wrap ? at(i) : i;
        // gain[i] averages hold over [i - ahead, i], each of which covers frame i.
        double g = std::min(gain[i], need[i]);
        deepest = std::min(deepest, g);
        out.samples[f * 2] = float(audio.samples[f * 2] * g);
        out.samples[f * 2 + 1] = float(audio.samples[f * 2 + 1] * g);
    }
    audio = std::move(out);
    return -20.0 * std::log10(deepest);
}
