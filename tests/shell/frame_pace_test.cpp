// The window fallback's pace: when, after a clock reading, the next picture is due.
#include <gtest/gtest.h>

#include <climits>

#include "shell/frame_pace.h"

namespace {

TEST(FramePace, WaitsForTheNextSeventyFifthOfASecond)
{
    const struct {
        int now_ms, wait_ms;
    } cases[] = {
        {0, 14},    // boundaries at 0, 13.3, 26.7, 40 ms fall on 0, 14, 27, 40
        {1, 13},  {13, 1},  {14, 13}, {26, 1}, {27, 13}, {39, 1}, {40, 14},
        {999, 1},   // the 75th boundary of a second is the next second's first
        {1000, 14}, {60013, 1},
        {-1, 1},    // a clock set below 0 by a test still finds a boundary
        {INT_MAX - 5, 12},  // no overflow after weeks of play
    };
    for (const auto& c : cases)
        EXPECT_EQ(ms_until_next_frame(c.now_ms), c.wait_ms) << "at " << c.now_ms << " ms";
}

TEST(FramePace, InstantFramesComeSeventyFiveTimesASecond)
{
    // Frames that take no time at all: each waits for the next boundary.
    int now_ms = 0;
    for (int second = 1; second <= 10; second++) {
        int frames = 0;
        while (now_ms + ms_until_next_frame(now_ms) <= second * 1000) {
            int wait_ms = ms_until_next_frame(now_ms);
            ASSERT_GE(wait_ms, 1);
            ASSERT_LE(wait_ms, 14);
            now_ms += wait_ms;
            frames++;
        }
        EXPECT_EQ(frames, WINDOW_FRAMES_PER_SECOND) << "in second " << second;
    }
}

}  // namespace
