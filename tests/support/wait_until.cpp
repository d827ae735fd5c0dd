// wait_until.cpp -- bounded polling for end-to-end tests
#include "wait_until.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace eggwalk_test {

bool wait_until(const std::function<bool()>& condition, int timeout_ms, int poll_ms)
{
    using Clock = std::chrono::steady_clock;
    // A negative timeout counts as zero, so the condition still runs once; a poll below 1 ms is
    // raised to 1 so the loop never spins.
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
    const auto step = std::chrono::milliseconds(std::max(poll_ms, 1));
    for (;;) {
        if (condition())
            return true;
        const auto now = Clock::now();
        if (now >= deadline)
            return false;
        // The sleep is clipped to the time left: with timeout 50 and poll 20 it sleeps 20, 20,
        // then 10, and the last check falls on the deadline.
        std::this_thread::sleep_for(std::min<Clock::duration>(step, deadline - now));
        if (Clock::now() >= deadline)
            return condition();
    }
}

} // namespace eggwalk_test
