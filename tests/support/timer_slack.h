// SPDX-License-Identifier: MIT
#pragma once
// How late a timer may fire in the tests, on a loaded two-core machine under the sanitizers.
// Something timed to end `duration` after a press is checked to end within
// [duration, duration + kTimerSlack] of it; where later presses must not restart the time, they
// come early enough that a restarted timer would end further out than that.
#include <chrono>

namespace tk::test {

inline constexpr std::chrono::milliseconds kTimerSlack{450};

}  // namespace tk::test
