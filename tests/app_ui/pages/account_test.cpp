// SPDX-License-Identifier: MIT
// The Account tab: the history keeps its place and its cards across other changes, and the
// reset confirmation is made when first asked for.
#include <QPointer>
#include <QTest>

#include "pages_fixture.h"
#include "run_task.h"

namespace tk::test {
namespace {

TEST_F(Pages, TheAccountHistoryKeepsItsPlaceAndItsCardsAcrossOtherChanges) {
    const auto [products, config] = scrollCatalogue();
    const Json orders = storedOrders(12, "Many-0", "Many-0");
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config, {{"tk-orders", orders.dump()}}));
    showTab(TabNotifier::Account);
    const AccountPageView account = accountPage();
    QQuickItem* list = account.list();
    ASSERT_NE(list, nullptr);
    // Scrolled at once, before the tab has given its focus to an order card: the focus goes to
    // a card in view, and the history stays where the customer scrolled it.
    list->setProperty("contentY", 900.0);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QQuickItem* focus = _app->window().activeFocusItem();
        return focus && list->isAncestorOf(focus);
    }, 5'000));
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    const qreal scrolled = list->property("contentY").toReal();
    ASSERT_NEAR(scrolled, 900.0, 0.5) << "the focus took the history back";
    const auto cards = [&] {
        std::vector<QPointer<QQuickItem>> found;
        for (QQuickItem* id : account.shownOrderIds()) found.emplace_back(id);
        return found;
    };
    const auto before = cards();
    ASSERT_GE(before.size(), 2u);

    // A quick add on the Shop tab and a saved profile, then back.
    showTab(TabNotifier::Shop);
    press(shopPage().quickAdd());
    test::runTask(_scope->store()->saveProfile("Ann", "ann@example.com"));
    showTab(TabNotifier::Account);
    EXPECT_EQ(_scope->store()->cartCount(), 1);
    EXPECT_NEAR(list->property("contentY").toReal(), scrolled, 0.5) << "the history moved";
    const auto after = cards();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_FALSE(before[i].isNull()) << "order card " << i << " was made again";
        EXPECT_EQ(after[i], before[i]);
    }
}

// A customer who scrolls the history right as the Account tab has given its focus to the
// newest order, before the view has followed that focus, keeps the place scrolled to.
TEST_F(Pages, AScrollRightAfterTheAccountTabsFocusMoveIsKept) {
    const auto [products, config] = scrollCatalogue();
    const Json orders = storedOrders(12, "Many-0", "Many-0");
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config, {{"tk-orders", orders.dump()}}));
    // Made with the main frame, not shown yet: the Shop tab shows.
    QQuickItem* list = accountPage().madeList();
    ASSERT_NE(list, nullptr);
    // The wheel turns as the focus lands on a card, in the same pass of the event loop.
    bool scrolled = false;
    const QMetaObject::Connection scroll =
        QObject::connect(&_app->window(), &QQuickWindow::activeFocusItemChanged, list, [&] {
            const QQuickItem* focus = _app->window().activeFocusItem();
            if (scrolled || !focus || !list->isAncestorOf(focus)) return;
            scrolled = true;
            list->setProperty("contentY", 900.0);
        });
    _tabs->setIndex(TabNotifier::Account);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scrolled; }, 5'000)) << "no card had the focus";
    QObject::disconnect(scroll);
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    EXPECT_NEAR(list->property("contentY").toReal(), 900.0, 0.5) << "the history was taken back";
}

// The Account tab's reset confirmation is made when the customer first asks for it, and kept
// for later: the start makes none.
TEST_F(Pages, TheResetConfirmationIsMadeWhenFirstAskedFor) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config));
    const auto dialogs = [&] { return AccountPageView::resetConfirmations(_app->root()); };
    EXPECT_TRUE(dialogs().isEmpty()) << "the reset confirmation was made at start";

    ASSERT_NO_FATAL_FAILURE(showTab(TabNotifier::Account));
    QPointer<QObject> first;
    for (int asked = 1; asked <= 2; ++asked) {
        press(accountPage().resetButton(Shown::Soon));
        ASSERT_EQ(dialogs().size(), 1) << "asked " << asked << " times";
        QObject* dialog = dialogs().first();
        if (asked == 1) first = dialog;
        EXPECT_EQ(dialog, first.data()) << "the confirmation was made again";
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 5'000));
        if (asked == 1) screenshot("reset-confirmation");
        press(accountPage().cancelReset(Shown::Soon));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 5'000));
    }
}

}  // namespace
}  // namespace tk::test
