// SPDX-License-Identifier: MIT
// Linked into a GoogleTest program, stops the program when it runs longer than
// TOVOKESTA_HANG_LIMIT_S seconds (a compile definition, set below the test runner's own time
// limit), after printing every thread's stack with gdb. A hang on a build machine then leaves
// its cause in the test's output instead of a bare time-out.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr int kLimitSeconds = TOVOKESTA_HANG_LIMIT_S;
static_assert(kLimitSeconds > 0);

void printStacksAndAbort(int limitSeconds) {
    std::fprintf(stderr, "\n*** still running after %d s: the stacks of every thread ***\n",
                 limitSeconds);
    std::fflush(stderr);
    const std::string command = "gdb -nx -batch -p " + std::to_string(getpid()) +
                                " -ex 'thread apply all bt 40' 1>&2 </dev/null";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "*** gdb could not print the stacks ***\n");
    }
    std::abort();
}

class HangWatchdog : public ::testing::Environment {
public:
    void SetUp() override {
        // gdb attaches from a child process, which Yama allows only when asked to.
        prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::seconds(kLimitSeconds));
            printStacksAndAbort(kLimitSeconds);
        }).detach();
    }
};

[[maybe_unused]] const auto* const registered =
    ::testing::AddGlobalTestEnvironment(new HangWatchdog);

}  // namespace
