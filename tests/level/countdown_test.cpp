// The level countdown read on a fixed clock: start, time charms, a prowler, running out.
#include <gtest/gtest.h>

#include "level/countdown.h"
#include "core/clock.h"

namespace {

struct CountdownCase {
    const char* what;
    int start_ms;      // clock when play begins
    int read_ms;       // clock when the HUD reads the countdown
    int time_charms;   // picked up just before the reading
    bool prowler;      // touched just before the reading
    int seconds_left;
};

TEST(Countdown, ReadsWholeSecondsLeftOnTheGameClock)
{
    const CountdownCase cases[] = {
        {"right after the start", 0, 0, 0, false, 181},
        {"one second later", 0, 1000, 0, false, 180},
        {"started late in the run", 500000, 501500, 0, false, 179},
        {"999 ms left", 5000, 5000 + 180001, 0, false, 0},
        {"1000 ms left", 5000, 5000 + 180000, 0, false, 1},
        {"a time charm at 0:10", 0, 171000, 1, false, 25},
        {"two time charms at 0:10", 0, 171000, 2, false, 40},
        {"a charm after running out", 0, 200000, 1, false, -4},
        {"a prowler with much time left", 0, 1000, 0, true, 0},
        {"a prowler just after a charm", 0, 1000, 1, true, 0},
        {"999 ms past the end", 0, 181999, 0, false, 0},
        {"1000 ms past the end", 0, 182000, 0, false, -1},
        {"well past the end", 0, 190500, 0, false, -9},
    };
    for (const CountdownCase& c : cases) {
        set_test_clock(c.start_ms);
        start_countdown();
        set_test_clock(c.read_ms);
        for (int i = 0; i < c.time_charms; i++)
            add_seconds(15);
        if (c.prowler)
            end_countdown();
        EXPECT_EQ(seconds_left(), c.seconds_left) << c.what;
    }
    use_real_clock();
}

TEST(Countdown, RestartingForgetsCharmsAndProwlers)
{
    set_test_clock(0);
    start_countdown();
    add_seconds(15);
    end_countdown();
    set_test_clock(60000);
    start_countdown();
    EXPECT_EQ(seconds_left(), 181);
    use_real_clock();
}

}  // namespace
