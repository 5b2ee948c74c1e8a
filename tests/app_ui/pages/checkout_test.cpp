// SPDX-License-Identifier: MIT
// The checkout: no empty case while an order is placed with a held preference writer, and a
// delivery step of 20,000 options that builds only the tiles near the view.
#include <string>
#include <vector>

#include <QAccessible>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include "pages_fixture.h"

namespace tk::test {
namespace {

// Keeps every worker thread of the shared pool busy for `ms`: the preference writes, which
// run there, wait behind.
void holdWriters(int ms) {
    QThreadPool* pool = QThreadPool::globalInstance();
    for (int i = 0; i < pool->maxThreadCount(); ++i)
        pool->start([ms] { QThread::msleep(static_cast<unsigned long>(ms)); });
}

TEST_F(Pages, PlacingWithASlowWriterNeverShowsTheEmptyCase) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config, {{"tk-cart", R"({"beans":2})"}}));
    ASSERT_NO_FATAL_FAILURE(reachReview("Ann", "Oulu", "Main St 1"));
    const CheckoutPageView checkout = checkoutPage();
    QQuickItem* place = checkout.placeOrderButton(Shown::Soon);
    ASSERT_NE(place, nullptr);
    QQuickItem* empty = checkout.emptyCase();
    ASSERT_NE(empty, nullptr);
    ASSERT_FALSE(empty->isVisible());

    // Every state the page passes through: at each change of the empty case and each frame.
    struct Seen {
        bool empty, review, success, placeEnabled;
    };
    std::vector<Seen> seen;
    const auto look = [&] {
        QQuickItem* button = checkout.reviewsPlaceOrderButton();
        seen.push_back({empty->isVisible(), checkout.step(Step::Review) != nullptr,
                        checkout.successPanel() != nullptr, button && button->isEnabled()});
    };
    QObject::connect(empty, &QQuickItem::visibleChanged, look);
    // Frames are swapped on the render thread: the look is taken on this one.
    const auto frames = QObject::connect(&_app->window(), &QQuickWindow::frameSwapped, empty, look,
                                         Qt::QueuedConnection);

    holdWriters(1000);
    QElapsedTimer sincePress;
    sincePress.start();
    press(place);
    look();
    ASSERT_TRUE(QTest::qWaitFor([&] { return checkout.successPanel() != nullptr; }, 15'000));
    const qint64 placedAfter = sincePress.elapsed();
    QObject::disconnect(frames);
    look();
    EXPECT_GE(placedAfter, 900) << "the writer was not held";
    ASSERT_GE(seen.size(), 3u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("look " + std::to_string(i));
        EXPECT_FALSE(seen[i].empty) << "the empty case showed";
        if (!seen[i].success) {
            EXPECT_TRUE(seen[i].review) << "neither the review nor the success panel showed";
            EXPECT_FALSE(seen[i].placeEnabled) << "the place button took presses while placing";
        }
    }
    EXPECT_TRUE(seen.back().success);
}

// A total beyond the double range cannot be placed. Pressed from the keyboard, the button keeps
// the focus and says why, and the same reason shows under it.
TEST_F(Pages, AnOrderTooLargeToPlaceSaysWhyOnTheFocusedButton) {
    const Json products = Json::array({product("vault", "Gold Vault", "Coffee", 1e308)});
    ASSERT_NO_FATAL_FAILURE(
        open(kUsualWindow, products, config({"Coffee"}), {{"tk-cart", R"({"vault":2})"}}));
    ASSERT_NO_FATAL_FAILURE(reachReview("Ann", "Oulu", "Main St 1"));
    const CheckoutPageView checkout = checkoutPage();
    QQuickItem* place = checkout.placeOrderButton(Shown::Soon);
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return place->hasActiveFocus(); }, 10'000))
        << "the review did not give its button the focus";
    const QString why = QStringLiteral(
        "The total is too large to place this order. Remove something from the cart and try "
        "again.");

    for (int pressCount = 1; pressCount <= 2; ++pressCount) {
        SCOPED_TRACE("press " + std::to_string(pressCount));
        QTest::keyClick(&_app->window(), Qt::Key_Space);
        ASSERT_NO_FATAL_FAILURE(awaitFrame());
        QQuickItem* focus = _app->window().activeFocusItem();
        ASSERT_EQ(focus, place) << "the focus left the button";
        EXPECT_TRUE(place->isVisible() && place->isEnabled());
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(focus);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->text(QAccessible::Name), "Place order (demo)");
        EXPECT_EQ(spoken->text(QAccessible::Description), why);
        QQuickItem* shown = checkout.placeRefusal();
        ASSERT_NE(shown, nullptr) << "no reason shows on screen";
        EXPECT_EQ(shown->property("text").toString(), why);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(shown);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(QAccessible::Name), why);  // in the screen review too
    }
    EXPECT_EQ(checkout.successPanel(), nullptr);
    screenshot("checkout-too-large-to-place");
}

// The delivery step of a catalogue of 20,000 options builds only the tiles near the view, and
// every option can still be chosen.
TEST_F(Pages, TheDeliveryStepOfTwentyThousandOptionsBuildsOnlyTheTilesNearTheView) {
    auto [products, configuration] = layoutCatalogue();
    Json options = Json::array();
    for (int i = 0; i < 20'000; ++i)
        options.push_back({{"id", "o" + std::to_string(i)},
                           {"label", "Option " + std::to_string(i)},
                           {"emoji", "📦"},
                           {"eta", "1–2 working days"},
                           {"cost", 1.0}});
    configuration["shipping"] = options;
    ASSERT_NO_FATAL_FAILURE(
        open(kUsualWindow, products, configuration, {{"tk-cart", R"({"beans":2})"}}));
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    const CheckoutPageView checkout = checkoutPage();
    ASSERT_NO_FATAL_FAILURE(continueToReview("Ann", "Oulu", "Main St 1", [&] {
        QQuickItem* step = checkout.step(Step::Delivery);
        // The option tiles built and shown, by id.
        const auto builtTiles = [&] {
            QStringList ids;
            for (QQuickItem* item : findItems(step, [](QQuickItem* item) {
                     return item->isVisible() && !CheckoutPageView::optionIdOf(item).isEmpty();
                 }))
                ids << CheckoutPageView::optionIdOf(item);
            return ids;
        };
        const auto focusedTile = [&] {
            return CheckoutPageView::optionIdOf(_app->window().activeFocusItem());
        };
        ASSERT_NO_FATAL_FAILURE(awaitFrame());
        screenshot("checkout-20000-options");
        EXPECT_TRUE(builtTiles().contains("o0"));
        EXPECT_LE(builtTiles().size(), 40);

        // Tab walks from the first option on through the list, which follows the focus, and so
        // does the page: the focused tile shows whole.
        QQuickItem* body = checkout.body();
        ASSERT_NE(body, nullptr);
        const auto shownWhole = [&](QQuickItem* item) {
            const QRectF view = body->mapRectToScene(QRectF(0, 0, body->width(), body->height()));
            return view.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
        };
        EXPECT_EQ(focusedTile(), "o0");
        for (int i = 1; i <= 60; ++i) {
            QTest::keyClick(&_app->window(), Qt::Key_Down);
            ASSERT_EQ(focusedTile(), "o" + QString::number(i));
            ASSERT_TRUE(shownWhole(_app->window().activeFocusItem())) << "option " << i;
        }
        EXPECT_LE(builtTiles().size(), 40);
        // The options are one stop of the tab chain: Tab leaves them for the step's buttons,
        // and Shift+Tab comes back to the chosen one.
        QTest::keyClick(&_app->window(), Qt::Key_Tab);
        EXPECT_EQ(_app->window().activeFocusItem()->property("text").toString(), "← Back");
        QTest::keyClick(&_app->window(), Qt::Key_Backtab);
        EXPECT_EQ(focusedTile(), "o60");
        // End reaches the last option at once, chosen.
        QTest::keyClick(&_app->window(), Qt::Key_End);
        EXPECT_EQ(focusedTile(), "o19999");
        EXPECT_LE(builtTiles().size(), 40);
        QTest::keyClick(&_app->window(), Qt::Key_Home);
        EXPECT_EQ(focusedTile(), "o0");

        // The last option, at the end of the list, is chosen as any other.
        QQuickItem* list = checkout.optionList();
        ASSERT_NE(list, nullptr);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        ASSERT_TRUE(QTest::qWaitFor([&] { return builtTiles().contains("o19999"); }, 5'000))
            << builtTiles().join(", ").toStdString();
        EXPECT_LE(builtTiles().size(), 40);
        QQuickItem* last = checkout.option("o19999");
        ASSERT_NE(last, nullptr);
        press(last);
        EXPECT_TRUE(last->property("checked").toBool());
    }));
    EXPECT_NE(checkout.step(Step::Review), nullptr);
}

}  // namespace
}  // namespace tk::test
