// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "run_task.h"

// The store's tasks resume on the event loop of the application object, made before any
// test starts a task.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    tk::test::ensureApplication();
    return RUN_ALL_TESTS();
}
