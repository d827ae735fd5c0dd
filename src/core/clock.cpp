// clock.cpp -- the game's millisecond clock
#include "core/clock.h"

#include <chrono>

namespace {

using SteadyClock = std::chrono::steady_clock;

// The clock's state: where it started, and a fixed reading when a test sets one.
struct ClockState {
    SteadyClock::time_point process_start = SteadyClock::now();
    bool fixed = false;
    int fixed_ms = 0;
};

ClockState clock_state;

}  // namespace

int game_clock_ms()
{
    if (clock_state.fixed)
        return clock_state.fixed_ms;
    auto elapsed = SteadyClock::now() - clock_state.process_start;
    return (int)std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

void set_test_clock(int ms)
{
    clock_state.fixed = true;
    clock_state.fixed_ms = ms;
}

void use_real_clock()
{
    clock_state.fixed = false;
}
