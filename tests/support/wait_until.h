// wait_until.h -- bounded polling for end-to-end tests: never a fixed sleep, never an endless wait
#pragma once

#include <functional>

namespace eggwalk_test {

// Calls `condition` every `poll_ms` until it returns true (then returns true) or
// `timeout_ms` has passed (then returns false). The condition is always checked
// at least once and once more at the deadline.
bool wait_until(const std::function<bool()>& condition, int timeout_ms, int poll_ms = 20);

} // namespace eggwalk_test
