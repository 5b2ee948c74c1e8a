// SPDX-License-Identifier: MIT
// The keyboard focus on a shown control after every change of what shows.
#include <functional>

#include <QAccessible>
#include <QQuickWindow>
#include <QTest>

#include "pages_fixture.h"

namespace tk::test {
namespace {

using Row = OrderSummaryView::Row;

// The focused item is a control of what shows, once transitions are over: it and its
// ancestors visible and opaque, an enabled stop of the tab chain, inside the window.
bool focusIsShown(QQuickWindow& window) {
    QQuickItem* focused = window.activeFocusItem();
    if (!focused || !focused->activeFocusOnTab() || !focused->isEnabled()) return false;
    for (QQuickItem* at = focused; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0.0) return false;
    }
    return sceneRect(focused).intersects(QRectF(0, 0, window.width(), window.height()));
}

TEST_F(Pages, TheFocusIsOnAShownControlAfterEveryChangeOfWhatShows) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config,
                                 {{"tk-cart", R"({"beans":2,"kettle":1})"}}));
    QQuickWindow& window = _app->window();
    // Whether the focused item is the one `is` tells.
    const auto focusedOn = [&](bool (*is)(const QQuickItem*)) {
        return [&window, is] { return is(window.activeFocusItem()); };
    };
    const auto placedOrderCard = [&] {
        return !AccountPageView::orderIdOf(window.activeFocusItem()).isEmpty();
    };
    const auto anyShown = [] { return true; };
    const auto removeFirstLine = [&] {
        QQuickItem* remove = cartPage().removeButton();
        ASSERT_NE(remove, nullptr);
        remove->forceActiveFocus(Qt::TabFocusReason);
        press(remove);
    };
    const struct {
        const char* change;
        std::function<void()> make;
        std::function<bool()> focusedWhereExpected;
    } changes[] = {
        {"the main frame opens", [] {}, focusedOn(&ShopPageView::isProductCard)},
        {"a tab switch from code", [&] { _tabs->setIndex(TabNotifier::Cart); },
         [&] { return OrderSummaryView::isRow(window.activeFocusItem(), Row::Subtotal); }},
        {"a line removed from the keyboard", removeFirstLine,
         [&] {
             // The subtotal is heard with the removal.
             QAccessibleInterface* read =
                 OrderSummaryView::isRow(window.activeFocusItem(), Row::Subtotal)
                     ? QAccessible::queryAccessibleInterface(window.activeFocusItem())
                     : nullptr;
             return read && read->text(QAccessible::Description).endsWith(
                                " removed from the cart");
         }},
        {"the checkout pushed", [&] { _navigation->openCheckout(); }, focusedOn(&isTextInput)},
        {"the review reached and the order placed",
         [&] {
             continueToReview("Ann", "Oulu", "Main St 1");
             press(checkoutPage().placeOrderButton(Shown::Soon));
         },
         focusedOn(&CheckoutPageView::isSuccessPanel)},
        {"View in account: a tab switch and a pop",
         [&] { press(checkoutPage().viewInAccount(Shown::Soon)); }, placedOrderCard},
        {"a tab switch by a button of the page", [&] { press(button("Open loyalty card →")); },
         focusedOn(&LoyaltyPageView::isCard)},
        {"the product page pushed", [&] {
             _tabs->setIndex(TabNotifier::Shop);
             _navigation->openProduct(QStringLiteral("beans"));
         }, focusedOn(&ProductPageView::isAddToCart)},
        {"minus pressed down to the lowest quantity", [&] {
             press(productPage().plus(Shown::Soon));
             QQuickItem* minus = productPage().minus(Shown::Soon);
             ASSERT_NE(minus, nullptr);
             minus->forceActiveFocus(Qt::TabFocusReason);
             press(minus);
             ASSERT_FALSE(minus->isEnabled());
         }, focusedOn(&ProductPageView::isPlus)},
        {"the product page popped", [&] { _navigation->back(); }, anyShown},
        {"the last line removed", [&] {
             press(shopPage().quickAdd());  // the order emptied the cart
             _tabs->setIndex(TabNotifier::Cart);
             removeFirstLine();
         }, focusedOn(&CartPageView::isBrowseShopButton)},
        {"Browse the shop", [&] { press(cartPage().browseShopButton(Shown::Soon)); },
         focusedOn(&ShopPageView::isProductCard)},
        {"the reset", [&] {
             _tabs->setIndex(TabNotifier::Account);
             press(accountPage().resetButton(Shown::Soon));
             press(accountPage().confirmReset(Shown::Soon));
         }, anyShown},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        ASSERT_NO_FATAL_FAILURE(c.make());
        settle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return focusIsShown(window); }, 5'000))
            << "the focus is on " << describeFocus(window.activeFocusItem());
        // Some changes end later than the frames settle (the order is placed once its write
        // is done), so the expected place is waited for too.
        EXPECT_TRUE(QTest::qWaitFor(c.focusedWhereExpected, 5'000))
            << "the focus is on " << describeFocus(window.activeFocusItem());
    }
}

}  // namespace
}  // namespace tk::test
