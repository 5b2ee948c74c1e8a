// SPDX-License-Identifier: MIT
// The states' coroutines and the store's writes resume on Qt's event loop, so the tests run
// inside a QCoreApplication.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
