// frame_pace.cpp -- holding the full-screen window to the game's 75 pictures a second
#include "shell/frame_pace.h"

#include <chrono>
#include <cstdint>
#include <thread>

#include "core/clock.h"

namespace {

// Rounds down also for negative numerators (a test may set the clock below 0).
std::int64_t floor_div(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

}  // namespace

int ms_until_next_frame(int now_ms)
{
    // 64 bits: now_ms * 75 outgrows an int after eight hours of play.
    std::int64_t slot = floor_div((std::int64_t)now_ms * WINDOW_FRAMES_PER_SECOND, 1000);
    std::int64_t next_slot_start = -floor_div(-(slot + 1) * 1000, WINDOW_FRAMES_PER_SECOND);
    return (int)(next_slot_start - now_ms);
}

void wait_for_next_frame()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms_until_next_frame(game_clock_ms())));
}
