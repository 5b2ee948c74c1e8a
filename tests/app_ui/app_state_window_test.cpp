// SPDX-License-Identifier: MIT
// The root's state in its window: however fast a load ends, its result is applied only after
// the window has drawn a frame, so the first frame is always the loading screen.
#include <gtest/gtest.h>
#include <QMetaMethod>
#include <QQuickWindow>
#include <QTest>

#include "platform/services.h"
#include "ui/shell/app_state.h"

namespace tk {
namespace {

using Status = TovoKestaAppState::Status;

// The root's state, telling whether its load has ended and waits for the window's frame: the
// load's last wait is the one on frameDrawnChanged, the signal nothing else here listens to.
class ObservedAppState : public TovoKestaAppState {
public:
    bool waitsForAFrame() const {
        return isSignalConnected(QMetaMethod::fromSignal(&TovoKestaAppState::frameDrawnChanged));
    }
};

TEST(AppStateWindow, ALoadIsAppliedOnlyAfterTheWindowDrewAFrame) {
    // No preference store and nothing on port 1 of loopback: the load fails at once.
    platform::services() = {};
    qputenv("TOVOKESTA_CATALOG_URL", "https://127.0.0.1:1/tovokesta");
    QQuickWindow window;  // not shown yet, so it draws nothing
    ObservedAppState state;
    state.setWindow(&window);
    state.componentComplete();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state.waitsForAFrame() || state.status() != Status::Loading; }, 10000))
        << "the load did not end";
    EXPECT_EQ(state.status(), Status::Loading) << "applied before any frame";
    EXPECT_FALSE(state.frameDrawn());

    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.status() == Status::Failed; }, 5000));
    EXPECT_TRUE(state.frameDrawn());

    // A later load of the same window waits for nothing more.
    state.retry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.status() == Status::Failed; }, 5000));
    qunsetenv("TOVOKESTA_CATALOG_URL");
}

}  // namespace
}  // namespace tk
