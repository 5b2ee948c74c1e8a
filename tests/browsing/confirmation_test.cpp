// SPDX-License-Identifier: MIT
// The timed confirmation of a pressed button: shown at once, hidden by the first pending timer.
#include <chrono>

#include <QSignalSpy>
#include <QTest>

#include "browsing_fixture.h"
#include "confirmation.h"

namespace tk::testing {
namespace {

using namespace std::chrono_literals;

TEST(Confirmation, ShowsAtOnceAndHidesAfterItsDuration) {
    Confirmation confirmation(100ms);
    QSignalSpy changes(&confirmation, &Confirmation::shownChanged);
    confirmation.show();
    EXPECT_TRUE(confirmation.shown());
    const auto shownFor = timeUntilFalse([&] { return confirmation.shown(); }, 2s);
    EXPECT_GE(shownFor, 95ms);  // the polling clock starts a little after the timer
    EXPECT_FALSE(confirmation.shown());
    EXPECT_EQ(changes.count(), 2);
}

TEST(Confirmation, RepeatedShowsHideWithTheFirstPendingTimer) {
    Confirmation confirmation(300ms);
    QSignalSpy changes(&confirmation, &Confirmation::shownChanged);
    confirmation.show();
    QTest::qWait(100);
    confirmation.show();
    confirmation.show();
    const auto rest = timeUntilFalse([&] { return confirmation.shown(); }, 2s);
    EXPECT_LT(rest, 280ms) << "a later show restarted the time";
    // The later timers find it hidden and change nothing.
    QTest::qWait(300);
    EXPECT_FALSE(confirmation.shown());
    EXPECT_EQ(changes.count(), 2);
}

}  // namespace
}  // namespace tk::testing
