// The sprite stepping rule: which frame each draw shows, pauses and wraps included.
#include <gtest/gtest.h>

#include <vector>

#include "media/sprite.h"

namespace {

// Runs the rule for n draws and returns the frame each draw shows.
std::vector<int> frames_drawn(SpriteAnim anim, int draws)
{
    std::vector<int> shown;
    for (int i = 0; i < draws; i++) {
        sprite_anim_wrap(anim);
        shown.push_back(anim.frame);
        sprite_anim_advance(anim);
    }
    return shown;
}

// Run-length form of a frame sequence: {frame, draws} pairs.
std::vector<std::pair<int, int>> runs(const std::vector<int>& frames)
{
    std::vector<std::pair<int, int>> out;
    for (int f : frames) {
        if (out.empty() || out.back().first != f)
            out.push_back({f, 0});
        out.back().second++;
    }
    return out;
}

struct StepCase {
    const char* name;
    SpriteAnim start;  // pause, frame_count, frame, counter, delay
    int draws;
    std::vector<std::pair<int, int>> expected_runs;
};

TEST(SpriteAnimation, SteppingRule)
{
    const StepCase cases[] = {
        {"delay 0 steps every draw", {0, 3, 0, 0, 0}, 7, {{0, 1}, {1, 1}, {2, 1}, {0, 1}, {1, 1}, {2, 1}, {0, 1}}},
        {"pause 0 keeps frame 0 as long as the others", {0, 2, 0, 0, 2}, 12, {{0, 3}, {1, 3}, {0, 3}, {1, 3}}},
        {"a record starting at frame_count wraps first", {5, 2, 2, 0, 1}, 10, {{0, 7}, {1, 2}, {0, 1}}},
        {"delay 70, pause 300, 4 frames from frame 1",
         {300, 4, 1, 0, 70},
         71 * 3 + 371 + 5,
         {{1, 71}, {2, 71}, {3, 71}, {0, 371}, {1, 5}}},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(runs(frames_drawn(c.start, c.draws)), c.expected_runs) << c.name;
}

TEST(SpriteAnimation, WrapStartsTheCounterAtMinusPause)
{
    SpriteAnim anim{5, 2, 2, 0, 1};
    EXPECT_TRUE(sprite_anim_wrap(anim));
    EXPECT_EQ(anim.frame, 0);
    EXPECT_EQ(anim.counter, -5);
    EXPECT_FALSE(sprite_anim_wrap(anim));
}

}  // namespace
