// The level countdown read on a fixed clock: start, time charms, a prowler, running out.
#include <gtest/gtest.h>

#include "level/countdown.h"
#include "core/clock.h"

namespace {

// One reading of the countdown: play starts at start_ms, and charms and a prowler act at read_ms
// just before seconds_left is checked.
struct CountdownCase {
    const char* what;
    int start_ms;      // clock when play begins
    int read_ms;       // clock when the HUD reads the countdown
    int time_charms;   // picked up just before the reading
    bool prowler;      // touched just before the reading
    int seconds_left;
};

// The cases fit a deadline 181000 ms after the start, read as (deadline − clock) / 1000 truncated
// toward zero. 999 ms left reads 0, 999 ms past reads 0, and 9500 ms past reads −9. A charm at 10
// s left gives 10000 + 15000 → 25, and a prowler forces 0.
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
    // The real clock is restored so later tests do not run on the fixed one.
    use_real_clock();
}

struct HoldCase {
    const char* what;
    int hold_ms;     // clock when the pause holds the countdown (play began at 0)
    int release_ms;  // clock when it lets go
    int seconds_left;  // at the hold, all through it, and right after it
};

// While held, the reading stays at its value at the hold. Releasing pushes the deadline back by
// exactly the time held, so the reading just after release matches. A hold at 10999 ms reads
// 170001 / 1000 = 170 throughout.
TEST(Countdown, AHoldCostsNothingAndMovesTheDeadlineByTheTimeHeld)
{
    const HoldCase cases[] = {
        {"a 20 s pause", 10000, 30000, 171},
        {"a pause of 0 ms", 10000, 10000, 171},
        {"a pause just before a second ends", 10999, 31000, 170},
        {"a pause at 0 s left: the next frame still loses", 180500, 200500, 0},
        {"a pause already past the end", 185000, 205000, -4},
    };
    for (const HoldCase& c : cases) {
        set_test_clock(0);
        start_countdown();
        set_test_clock(c.hold_ms);
        hold_countdown();
        set_test_clock(c.release_ms);
        EXPECT_EQ(seconds_left(), c.seconds_left) << c.what << ", while held";
        release_countdown();
        EXPECT_EQ(level_deadline, COUNTDOWN_MS + c.release_ms - c.hold_ms) << c.what;
        EXPECT_EQ(seconds_left(), c.seconds_left) << c.what << ", after";
    }
    use_real_clock();
}

// A release with no hold leaves the deadline alone. A second hold is ignored, so the deadline
// moves by the 20000 ms since the first hold, not 10000. A new start clears a pending hold: 1 s
// after it the reading is 180, with nothing frozen.
TEST(Countdown, OnlyTheFirstHoldCountsAndAFreshCountdownIsNeverHeld)
{
    set_test_clock(0);
    start_countdown();
    release_countdown();
    EXPECT_EQ(level_deadline, COUNTDOWN_MS) << "letting go of nothing changes nothing";
    set_test_clock(10000);
    hold_countdown();
    set_test_clock(20000);
    hold_countdown();
    set_test_clock(30000);
    release_countdown();
    EXPECT_EQ(level_deadline, COUNTDOWN_MS + 20000);

    hold_countdown();
    set_test_clock(40000);
    start_countdown();
    EXPECT_FALSE(countdown_held());
    set_test_clock(41000);
    EXPECT_EQ(seconds_left(), 180);
    use_real_clock();
}

// A restart puts the countdown back to a plain start, whatever charms or prowler touched the run
// before.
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
