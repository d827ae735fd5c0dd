// The loudness meter, loop folding, effect trimming and peak limiter behind every game sound.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "finish.h"
#include "loudness.h"

namespace {

constexpr int RATE = 22050;

Audio sine(double seconds, double hz, double left, double right)
{
    Audio a;
    a.rate = RATE;
    std::size_t n = std::size_t(seconds * RATE);
    for (std::size_t i = 0; i < n; ++i) {
        double v = std::sin(2 * std::numbers::pi * hz * double(i) / RATE);
        a.samples.push_back(float(left * v));
        a.samples.push_back(float(right * v));
    }
    return a;
}

Audio silence(double seconds)
{
    Audio a;
    a.rate = RATE;
    a.samples.assign(std::size_t(seconds * RATE) * 2, 0.0f);
    return a;
}

double lufs(const Audio& a) { return integrated_loudness(a.samples.data(), a.frames(), a.rate); }

TEST(LoudnessMeter, ReadsReferenceTones)
{
    struct Case {
        const char* what;
        double left, right, hz, expected;
    } cases[] = {
        {"full-scale 1 kHz on both sides", 1.0, 1.0, 1000, 0.0},
        {"-20 dBFS 1 kHz on both sides", 0.1, 0.1, 1000, -20.0},
        {"-20 dBFS 1 kHz on one side", 0.1, 0.0, 1000, -23.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(lufs(sine(3.0, c.hz, c.left, c.right)), c.expected, 0.2) << c.what;
}

TEST(LoudnessMeter, WeightsOutDeepBassAndGatesOutSilence)
{
    double tone = lufs(sine(3.0, 1000, 0.1, 0.1));
    EXPECT_LT(lufs(sine(3.0, 20, 0.1, 0.1)), tone - 6.0) << "20 Hz counts as loud as 1 kHz";

    // As much silence as tone would read 3 dB down without the gates; only the few
    // blocks straddling the tone's end may pull it down a little.
    Audio with_gap = sine(10.0, 1000, 0.1, 0.1);
    Audio gap = silence(10.0);
    with_gap.samples.insert(with_gap.samples.end(), gap.samples.begin(), gap.samples.end());
    EXPECT_NEAR(lufs(with_gap), tone, 0.1) << "silence pulled the reading down";

    EXPECT_EQ(lufs(silence(2.0)), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(lufs(sine(0.2, 1000, 1, 1)), -std::numeric_limits<double>::infinity()) << "shorter than one block";
}

TEST(FoldLoop, MovesWhatRingsPastTheEndOntoTheStart)
{
    // 1 s lead-in, 2 s loop, 1.5 s of ring-out: marks placed after the loop's end must
    // reappear at the same distance from the loop's start, wrapping again if the tail
    // is longer than the loop; nothing from the lead-in survives.
    Audio render = silence(4.5);
    auto mark = [&](double at, float v) { render.samples[std::size_t(at * RATE) * 2] = v; };
    mark(0.5, 0.9f);   // lead-in
    mark(1.25, 0.1f);  // inside the loop, 0.25 s in
    mark(3.25, 0.2f);  // tail, 0.25 s past the end
    mark(3.0, 0.3f);   // first frame past the end
    Audio loop = fold_loop(render, RATE, 2 * RATE);
    ASSERT_EQ(loop.frames(), std::size_t(2 * RATE));
    EXPECT_FLOAT_EQ(loop.samples[0], 0.3f);
    EXPECT_FLOAT_EQ(loop.samples[std::size_t(0.25 * RATE) * 2], 0.1f + 0.2f);
    float total = 0;
    for (float s : loop.samples)
        total += s;
    EXPECT_FLOAT_EQ(total, 0.6f) << "lead-in leaked in or a mark was lost";

    Audio long_tail = silence(6.0);
    long_tail.samples[std::size_t(5.5 * RATE) * 2] = 0.5f;  // 2.5 s past a 2 s loop's end
    EXPECT_FLOAT_EQ(fold_loop(long_tail, RATE, 2 * RATE).samples[std::size_t(0.5 * RATE) * 2], 0.5f);

    EXPECT_THROW(fold_loop(silence(2.5), RATE, 2 * RATE), std::runtime_error);
}

TEST(TrimEffect, StartsAtTheAttackAndEndsSilentWithinTheLimit)
{
    Audio render = silence(0.5);
    Audio tone = sine(3.0, 440, 0.5, 0.5);
    render.samples.insert(render.samples.end(), tone.samples.begin(), tone.samples.end());
    Audio cut = trim_effect(render, std::size_t(1.5 * RATE));
    EXPECT_EQ(cut.frames(), std::size_t(1.5 * RATE));
    EXPECT_LT(std::fabs(cut.samples[0]), 0.01f);
    float early = 0;
    for (std::size_t i = 0; i < std::size_t(0.005 * RATE) * 2; ++i)
        early = std::max(early, std::fabs(cut.samples[i]));
    EXPECT_GT(early, 0.1f) << "leading silence was kept";
    EXPECT_LT(std::fabs(cut.samples[cut.samples.size() - 2]), 0.001f) << "no fade at the cut";

    EXPECT_THROW(trim_effect(silence(1.0), RATE), std::runtime_error);
}

TEST(LimitPeaks, HoldsTheCeilingWithoutTouchingQuietPartsOrBreakingTheLoop)
{
    const double ceiling_db = -1.0;
    const float ceiling = float(std::pow(10.0, ceiling_db / 20.0));
    // A quiet 1 s loop whose first 10 ms are far too loud: with wrap, the gain must
    // already be coming down at the loop's end so the seam stays smooth.
    Audio loop = sine(1.0, 220, 0.3, 0.3);
    for (std::size_t i = 0; i < std::size_t(0.01 * RATE) * 2; ++i)
        loop.samples[i] *= 5.0f;
    Audio before = loop;
    double reduced = limit_peaks(loop, ceiling_db, true);
    EXPECT_GT(reduced, 3.0);
    for (float s : loop.samples)
        ASSERT_LE(std::fabs(s), ceiling * 1.0001f);
    std::size_t middle = loop.frames() / 2 * 2;
    EXPECT_FLOAT_EQ(loop.samples[middle + 1], before.samples[middle + 1]) << "quiet middle was changed";
    double gain_at_end = loop.samples.back() / before.samples.back();
    EXPECT_LT(gain_at_end, 0.95) << "gain jumps at the seam";

    Audio quiet = sine(1.0, 220, 0.5, 0.5);
    EXPECT_EQ(limit_peaks(quiet, ceiling_db, false), 0.0);
}

}  // namespace
