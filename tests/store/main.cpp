// SPDX-License-Identifier: MIT
// The store's coroutines resume on Qt's event loop and the preference store posts its
// finished writes back to it, so the tests run inside a QCoreApplication.
#include <cstdlib>
#include <ctime>

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // A local zone three hours east of UTC, so that local and UTC readings of a time differ.
    setenv("TZ", "XYZ-3", 1);
    tzset();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
