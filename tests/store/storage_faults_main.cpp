// SPDX-License-Identifier: MIT
// The storage fault tests mount small file systems of their own, so the program first moves
// into mount (and user) namespaces of its own: the tests then run for any user, and a failure
// to get there fails the run instead of skipping it.
#include <cstdio>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "private_mounts.h"

int main(int argc, char** argv) {
    const std::string failure = tk::testing::enterPrivateMounts();
    if (!failure.empty()) {
        std::fprintf(stderr, "cannot get mount namespaces of its own: %s\n", failure.c_str());
        return 1;
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
