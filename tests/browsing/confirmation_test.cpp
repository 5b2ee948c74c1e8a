// SPDX-License-Identifier: MIT
// The timed confirmation of a pressed button: shown at once, hidden by the first pending timer.
#include <chrono>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "browsing_fixture.h"
#include "ui/components/confirmation.h"

namespace tk::testing {
namespace {

using namespace std::chrono_literals;

TEST(Confirmation, ShowsAtOnceAndHidesAfterItsDuration) {
    Confirmation confirmation(300ms);
    QSignalSpy changes(&confirmation, &Confirmation::shownChanged);
    QElapsedTimer sinceShow;
    sinceShow.start();
    confirmation.show();
    EXPECT_TRUE(confirmation.shown());
    const auto hiddenAt = timeWhenFalse(sinceShow, [&] { return confirmation.shown(); }, 2s);
    EXPECT_GE(hiddenAt, 300ms);
    EXPECT_LE(hiddenAt, 300ms + kTimerSlack);
    EXPECT_FALSE(confirmation.shown());
    EXPECT_EQ(changes.count(), 2);
}

TEST(Confirmation, RepeatedShowsHideWithTheFirstPendingTimer) {
    // Shown again 600 ms after the first show, while still shown: the first timer ends it at
    // 900 ms, a restarted one would at 1500 ms, further apart than a late timer can be.
    Confirmation confirmation(900ms);
    QSignalSpy changes(&confirmation, &Confirmation::shownChanged);
    QElapsedTimer sinceFirstShow;
    sinceFirstShow.start();
    confirmation.show();
    QTest::qWait(600);
    confirmation.show();
    confirmation.show();
    const auto hiddenAt =
        timeWhenFalse(sinceFirstShow, [&] { return confirmation.shown(); }, 3s);
    EXPECT_GE(hiddenAt, 900ms);
    EXPECT_LE(hiddenAt, 900ms + kTimerSlack) << "a later show restarted the time";
    // The later timers find it hidden and change nothing.
    QTest::qWait(900);
    EXPECT_FALSE(confirmation.shown());
    EXPECT_EQ(changes.count(), 2);
}

}  // namespace
}  // namespace tk::testing
