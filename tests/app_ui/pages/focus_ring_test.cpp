// SPDX-License-Identifier: MIT
// The focus ring, of a colour that stands out 3:1, wherever a key path puts the focus, and none
// where the app puts it after a click; the page follows the focus, and Tab walks the Account
// page in the order it is drawn. At the usual window and at the smallest.
#include <algorithm>
#include <functional>
#include <string>

#include <QPointer>
#include <QQuickWindow>
#include <QTest>

#include "focus_ring_drawn.h"
#include "frames.h"
#include "screenshot.h"
#include "pages_fixture.h"
#include "quick_fixture.h"
#include "ui/shell/shop_view.h"

#ifndef TOVOKESTA_APP_LIBRARY
#error "TOVOKESTA_APP_LIBRARY names data/app.so"
#endif

namespace tk::test {
namespace {

// The slug of the product card `card`.
QString slugOf(const QQuickItem* card) {
    return card->property("product").value<ProductView>().slug();
}

// Whether an item is the tile of the delivery option `id`.
std::function<bool(const QQuickItem*)> isOption(const char* id) {
    return [id](const QQuickItem* item) {
        return CheckoutPageView::optionIdOf(item) == QLatin1String(id);
    };
}

// The warnings Qt logs while it lives, such as binding loops; the earlier handler gets every
// message as well.
class WarningLog {
public:
    WarningLog() {
        _log = this;
        _previous = qInstallMessageHandler(&WarningLog::handle);
    }
    ~WarningLog() {
        qInstallMessageHandler(_previous);
        _log = nullptr;
    }
    QStringList warnings() const { return _warnings; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (_log && type == QtWarningMsg) _log->_warnings << text;
        if (_log && _log->_previous) _log->_previous(type, context, text);
    }
    static inline WarningLog* _log = nullptr;
    QtMessageHandler _previous = nullptr;
    QStringList _warnings;
};

class FocusRing : public Pages, public ::testing::WithParamInterface<QSize> {
protected:
    // Opens the shop in a window of the case's size that has the keyboard, as the customer's
    // window does (shortcuts such as Alt+Left reach only the active window).
    void openShop() {
        const auto [products, config] = layoutCatalogue();
        ASSERT_NO_FATAL_FAILURE(
            open(GetParam(), products, config, {{"tk-cart", R"({"beans":2})"}}));
        _app->window().requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return _app->window().isActive(); }, 5'000));
    }
    // Opens the shop with `count` stored orders, TK-<count> the newest, on the Account tab.
    void openAccountWithOrders(int count) {
        const Json orders = storedOrders(count, "beans", "House Beans");
        const auto [products, config] = layoutCatalogue();
        ASSERT_NO_FATAL_FAILURE(
            open(GetParam(), products, config, {{"tk-orders", orders.dump()}}));
        _app->window().requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return _app->window().isActive(); }, 5'000));
        showTab(TabNotifier::Account);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&_app->window(), Qt::Key(key), modifiers);
    }
    QQuickItem* focused() { return _app->window().activeFocusItem(); }
    // Waits for the focus to be on what `on` tells (`what`, in the failure message).
    ::testing::AssertionResult awaitFocusOn(const char* what,
                                            const std::function<bool(const QQuickItem*)>& on) {
        if (QTest::qWaitFor([&] { return on(focused()); }, 5'000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the focus is on " << describeFocus(focused()) << ", not on " << what;
    }

    // The focused item shows the ring of the focus colour, 3:1 against what lies beside it;
    // the window as drawn is kept as `picture`.
    void expectRing(const char* picture) {
        SCOPED_TRACE(picture);
        settle();
        ASSERT_NE(focused(), nullptr);
        // The ring of a control drawn in its background.
        QQuickItem* item = focused();
        if (auto* frame = item->property("background").value<QQuickItem*>()) item = frame;
        const QImage image = test::settledGrab(_app->window());
        ASSERT_FALSE(image.isNull());
        const auto lowest = ringContrast(image, item);
        EXPECT_TRUE(lowest.has_value()) << "no focus ring on " << describeFocus(focused());
        if (lowest) {
            EXPECT_GE(*lowest, 3.0) << "the ring on " << describeFocus(focused());
        }
        screenshot(QString::fromLatin1(picture));
    }
    void expectNoRing(const char* what) {
        settle();
        const QImage image = test::settledGrab(_app->window());
        QQuickItem* item = focused();
        ASSERT_NE(item, nullptr);
        if (auto* frame = item->property("background").value<QQuickItem*>()) item = frame;
        // Nor a ring of the accent, the other orange of the style.
        for (const QColor colour : {kFocusRing, QColor("#e07b28")}) {
            EXPECT_FALSE(ringContrast(image, item, colour).has_value())
                << what << ": a ring of " << colour.name().toStdString() << " on "
                << describeFocus(focused());
        }
    }
};

// From the keyboard, wherever the focus lands, moved by the customer's key or by the app after
// it, the ring shows: on the first tile at start, after the arrow keys in the grid, on "Add to
// cart" of an opened product page, on the grid again after Alt+Left, on the chosen delivery
// option, on "Place order" after "Review →" and on the success panel.
TEST_P(FocusRing, ShowsWhereverTheKeyboardOrTheAppAfterAKeyPutsTheFocus) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_TRUE(awaitFocusOn("a product card", &ShopPageView::isProductCard));
    const QString first = slugOf(focused());
    expectRing("focus-ring-tile-at-start");

    // Down moves to the tile below, Right beside it; the same part of each tile keeps it.
    key(Qt::Key_Down);
    ASSERT_TRUE(awaitFocusOn("a product card", &ShopPageView::isProductCard));
    EXPECT_EQ(slugOf(focused()), "tongs-1");
    expectRing("focus-ring-tile-after-down");
    key(Qt::Key_Tab);
    ASSERT_TRUE(awaitFocusOn("a quick add", &ShopPageView::isQuickAdd));
    key(Qt::Key_Right);
    ASSERT_TRUE(awaitFocusOn("a quick add", &ShopPageView::isQuickAdd));
    expectRing("focus-ring-quick-add");
    key(Qt::Key_Up);
    key(Qt::Key_Left);
    ASSERT_TRUE(awaitFocusOn("a quick add", &ShopPageView::isQuickAdd));
    key(Qt::Key_Backtab);
    ASSERT_TRUE(awaitFocusOn("a product card", &ShopPageView::isProductCard));
    EXPECT_EQ(slugOf(focused()), first);

    key(Qt::Key_Return);
    ASSERT_TRUE(awaitFocusOn("Add to cart", &ProductPageView::isAddToCart));
    expectRing("focus-ring-add-to-cart");
    key(Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(awaitFocusOn("a product card", &ShopPageView::isProductCard));
    EXPECT_EQ(slugOf(focused()), first)
        << "back on another tile than the one that opened the page";
    expectRing("focus-ring-tile-after-back");

    ASSERT_NO_FATAL_FAILURE(openCheckout());
    fillAddress("Ann", "Oulu", "Main St 1");
    checkoutPage().input(Field::Street)->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    ASSERT_TRUE(awaitFocusOn("the pick-up option", isOption("pickup")));
    expectRing("focus-ring-delivery-option");
    key(Qt::Key_Down);
    ASSERT_TRUE(awaitFocusOn("the Standard option", isOption("standard")));
    EXPECT_TRUE(focused()->property("selected").toBool()) << "the choice did not follow";
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_TRUE(awaitFocusOn("Review", &CheckoutPageView::isReviewButton));
    expectRing("focus-ring-filled-button");
    key(Qt::Key_Return);
    ASSERT_TRUE(awaitFocusOn("Place order", &CheckoutPageView::isPlaceOrderButton));
    expectRing("focus-ring-place-order");
    key(Qt::Key_Return);
    ASSERT_TRUE(awaitFocusOn("the success panel", &CheckoutPageView::isSuccessPanel));
    expectRing("focus-ring-success-panel");
}

// The catalogue error screen opens with the focus on "Try again", ring and all: a keyboard
// customer sees where Space goes.
TEST_P(FocusRing, ShowsOnTryAgainWhenTheCatalogueCannotBeLoaded) {
    // No cached catalogue, and a server that closes every connection: the error screen.
    _app = std::make_unique<test::AppWindow>(GetParam());
    ASSERT_EQ(_app->start(TOVOKESTA_APP_LIBRARY), 0);
    _app->window().requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return focused() && focused()->property("text").toString() == "Try again";
    }, 20'000)) << "the focus is on " << describeFocus(focused());
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    QQuickItem* item = focused();
    auto* background = item->property("background").value<QQuickItem*>();
    const QImage image = test::settledGrab(_app->window());
    const auto lowest = ringContrast(image, background ? background : item);
    EXPECT_TRUE(lowest.has_value()) << "no focus ring on Try again";
    if (lowest) {
        EXPECT_GE(*lowest, 3.0);
    }
    screenshot("focus-ring-try-again");
}

// After a click, the control the app gives the focus to shows no ring: a mouse user would take
// it for a choice of their own.
TEST_P(FocusRing, DoesNotShowWhereTheAppPutsTheFocusAfterAClick) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    fillAddress("Ann", "Oulu", "Main St 1");
    const CheckoutPageView checkout = checkoutPage();
    const auto click = [&](QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        // Scrolled to, as a mouse user scrolls before a click.
        QQuickItem* body = checkout.body();
        auto* content = body->property("contentItem").value<QQuickItem*>();
        const double bottom = item->mapToItem(content, QPointF(0, item->height())).y();
        body->setProperty("contentY", std::max(0.0, bottom - body->height()));
        settle();
        test::tapItem(_app->window(), item);
    };
    ASSERT_NO_FATAL_FAILURE(click(checkout.continueButton(Shown::Soon)));
    ASSERT_TRUE(awaitFocusOn("the pick-up option", isOption("pickup")));
    expectNoRing("the delivery step opened by a click");
    ASSERT_NO_FATAL_FAILURE(click(checkout.reviewButton(Shown::Soon)));
    ASSERT_TRUE(awaitFocusOn("Place order", &CheckoutPageView::isPlaceOrderButton));
    expectNoRing("the review opened by a click");
    ASSERT_NO_FATAL_FAILURE(click(checkout.placeOrderButton(Shown::Soon)));
    ASSERT_TRUE(awaitFocusOn("the success panel", &CheckoutPageView::isSuccessPanel));
    expectNoRing("the order placed by a click");
}

// The page follows the focus: each control that Tab reaches on the checkout's address step
// shows whole, each step opens at its top with its first control shown, and the newest order
// shows after "View in account".
TEST_P(FocusRing, ThePageFollowsTheFocus) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    // Whole, or its top when it is taller than the view.
    const auto shownIn = [&](QQuickItem* scroller) {
        QQuickItem* item = focused();
        if (!item || !scroller) return ::testing::AssertionFailure() << "nothing to look at";
        const QRectF area = sceneRect(scroller);
        QRectF box = sceneRect(item);
        box.setHeight(std::min(box.height(), area.height()));
        if (area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << describeFocus(item) << " at y " << box.top() << " to " << box.bottom()
               << ", outside " << scroller->objectName().toStdString() << " from " << area.top()
               << " to " << area.bottom();
    };
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    fillAddress("Ann", "Oulu", "Main St 1");
    const CheckoutPageView checkout = checkoutPage();
    ASSERT_TRUE(awaitFocusOn("a text input", &isTextInput));
    for (int presses = 0; presses < 4; ++presses) {
        key(Qt::Key_Tab);
        settle();
        EXPECT_TRUE(shownIn(checkout.body())) << "after Tab " << presses + 1;
    }
    ASSERT_TRUE(awaitFocusOn("Continue", &CheckoutPageView::isContinueButton));
    key(Qt::Key_Return);
    ASSERT_TRUE(awaitFocusOn("the pick-up option", isOption("pickup")));
    settle();
    EXPECT_TRUE(shownIn(checkout.body())) << "the delivery step's first option";
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_TRUE(awaitFocusOn("Review", &CheckoutPageView::isReviewButton));
    key(Qt::Key_Return);
    ASSERT_TRUE(awaitFocusOn("Place order", &CheckoutPageView::isPlaceOrderButton));
    settle();
    EXPECT_TRUE(shownIn(checkout.body())) << "the review's Place order";
    key(Qt::Key_Return);
    ASSERT_TRUE(awaitFocusOn("the success panel", &CheckoutPageView::isSuccessPanel));
    key(Qt::Key_Tab);
    ASSERT_TRUE(awaitFocusOn("View in account", &CheckoutPageView::isViewInAccount));
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !AccountPageView::orderIdOf(focused()).isEmpty();
    }, 5'000)) << "the focus is on " << describeFocus(focused());
    settle();
    EXPECT_TRUE(shownIn(accountPage().list())) << "the newest order";
    expectRing("focus-ring-order-card");

    // The reset dialog opens on Cancel, and Escape gives the focus back to its button; both
    // show the ring, the page follows.
    QQuickItem* reset = accountPage().resetButton();
    ASSERT_NE(reset, nullptr);
    reset->forceActiveFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(shownIn(accountPage().list())) << "the reset button";
    {
        const WarningLog log;
        key(Qt::Key_Return);
        ASSERT_TRUE(awaitFocusOn("Cancel", &AccountPageView::isCancelReset));
        expectRing("focus-ring-dialog-button");
        EXPECT_FALSE(log.warnings().join("\n").contains("Binding loop"))
            << log.warnings().join("\n").toStdString();
    }
    key(Qt::Key_Escape);
    ASSERT_TRUE(awaitFocusOn("the reset button", &AccountPageView::isResetButton));
    expectRing("focus-ring-outlined-button");
}

// Tab walks the Account page top to bottom as drawn: the profile, the loyalty link, every order
// card, then the reset.
TEST_P(FocusRing, TabWalksTheAccountPageInTheOrderItIsDrawn) {
    ASSERT_NO_FATAL_FAILURE(openAccountWithOrders(3));
    QQuickItem* list = accountPage().list();
    ASSERT_NE(list, nullptr);
    auto* content = list->property("contentItem").value<QQuickItem*>();
    // From the page's first field, Tab until the focus leaves the page.
    accountPage().nameInput()->forceActiveFocus(Qt::TabFocusReason);
    QStringList walked;
    QPointer<QQuickItem> last;
    double lastTop = -1e9;
    for (int presses = 0; presses < 30 && focused() && content->isAncestorOf(focused());
         ++presses) {
        last = focused();
        const QString id = AccountPageView::orderIdOf(focused());
        walked << (id.isEmpty() ? focused()->objectName() : id);
        const double top = focused()->mapToItem(content, QPointF(0, 0)).y();
        EXPECT_GE(top, lastTop) << walked.join(", ").toStdString() << ": above the one before";
        lastTop = top;
        key(Qt::Key_Tab);
        settle();
    }
    EXPECT_EQ(walked.filter("TK-"), QStringList({"TK-3", "TK-2", "TK-1"}))
        << walked.join(", ").toStdString();
    ASSERT_FALSE(walked.isEmpty());
    EXPECT_TRUE(AccountPageView::isResetButton(last)) << walked.join(", ").toStdString();
}

// Shift+Tab walks the Account page back in the exact reverse of Tab's order: from the bottom
// bar into the reset, every order card, the loyalty link, the profile; with a history longer
// than the view, whose cards are made as they scroll into it.
TEST_P(FocusRing, ShiftTabWalksTheAccountPageInTheReverseOfTab) {
    ASSERT_NO_FATAL_FAILURE(openAccountWithOrders(12));
    const AccountPageView account = accountPage();
    auto* content = account.list()->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(content, nullptr);
    // The page's stops passed by `key` from where the focus is until it leaves the page.
    const auto walk = [&](int key) {
        QStringList walked;
        for (int presses = 0; presses < 30 && focused() && content->isAncestorOf(focused());
             ++presses) {
            const QString id = AccountPageView::orderIdOf(focused());
            walked << (id.isEmpty() ? focused()->objectName() + "|" +
                                          focused()->property("text").toString()
                                    : id);
            this->key(key);
            settle();
        }
        return walked;
    };
    account.nameInput()->forceActiveFocus(Qt::TabFocusReason);
    const QStringList forward = walk(Qt::Key_Tab);
    ASSERT_GE(forward.size(), 5) << forward.join(", ").toStdString();
    ASSERT_NE(focused(), nullptr);
    ASSERT_FALSE(content->isAncestorOf(focused())) << "Tab never left the page";
    // Now in the bottom bar; one Shift+Tab back is the reset, ring and all.
    key(Qt::Key_Backtab);
    ASSERT_TRUE(awaitFocusOn("the reset button", &AccountPageView::isResetButton));
    expectRing("focus-ring-reset-after-shift-tab");
    const auto walkBack = [&] {
        QStringList backward = walk(Qt::Key_Backtab);
        std::reverse(backward.begin(), backward.end());
        return backward;
    };
    const QStringList backward = walkBack();
    EXPECT_EQ(backward, forward) << "forward: " << forward.join(", ").toStdString()
                                 << "\nbackward, reversed: " << backward.join(", ").toStdString();
    // Once more both ways, now that the cards were made again as the history scrolled up.
    key(Qt::Key_Tab);
    settle();
    const QStringList again = walk(Qt::Key_Tab);
    EXPECT_EQ(again, forward) << "again: " << again.join(", ").toStdString();
    key(Qt::Key_Backtab);
    settle();
    const QStringList backAgain = walkBack();
    EXPECT_EQ(backAgain, forward) << "back again, reversed: "
                                  << backAgain.join(", ").toStdString();
}

// "View in account" goes straight to the newest order; Shift+Tab from it, which has the focus,
// goes on up the page to the loyalty link, and Tab down to the earlier order.
TEST_P(FocusRing, TabAndShiftTabLeaveTheNewestOrderAfterViewInAccount) {
    // An earlier order, whose card the hidden Account tab makes at the start.
    Json earlier = storedOrders(1, "beans", "House Beans");
    earlier[0]["id"] = "TK-EARLY";
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(GetParam(), products, config,
                                 {{"tk-cart", R"({"beans":2})"}, {"tk-orders", earlier.dump()}}));
    _app->window().requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return _app->window().isActive(); }, 5'000));
    ASSERT_NO_FATAL_FAILURE(reachReview("Ann", "Oulu", "Main St 1"));
    ASSERT_TRUE(awaitFocusOn("Place order", &CheckoutPageView::isPlaceOrderButton));
    key(Qt::Key_Return);
    ASSERT_TRUE(awaitFocusOn("the success panel", &CheckoutPageView::isSuccessPanel));
    key(Qt::Key_Tab);
    ASSERT_TRUE(awaitFocusOn("View in account", &CheckoutPageView::isViewInAccount));
    // The closing checkout gives its focus to nothing of its own on the way out: a screen
    // reader would read the success panel again.
    bool panelAgain = false;
    const QMetaObject::Connection watch =
        QObject::connect(&_app->window(), &QQuickWindow::activeFocusItemChanged, [&] {
            if (CheckoutPageView::isSuccessPanel(focused())) panelAgain = true;
        });
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !AccountPageView::orderIdOf(focused()).isEmpty();
    }, 5'000)) << "the focus is on " << describeFocus(focused());
    const QString newest = AccountPageView::orderIdOf(focused());
    EXPECT_FALSE(panelAgain) << "the success panel had the focus again on the way to the account";
    QObject::disconnect(watch);
    key(Qt::Key_Backtab);
    settle();
    EXPECT_EQ(focused()->property("text").toString(), QString::fromUtf8("Open loyalty card →"))
        << "Shift+Tab from " << newest.toStdString() << " went to " << describeFocus(focused());
    key(Qt::Key_Tab);
    settle();
    EXPECT_EQ(AccountPageView::orderIdOf(focused()), newest);
    key(Qt::Key_Tab);
    settle();
    EXPECT_EQ(AccountPageView::orderIdOf(focused()), "TK-EARLY")
        << "Tab from " << newest.toStdString() << " went to " << describeFocus(focused());
}

INSTANTIATE_TEST_SUITE_P(Windows, FocusRing, ::testing::Values(kUsualWindow, kSmallestWindow),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace tk::test
