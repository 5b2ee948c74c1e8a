// SPDX-License-Identifier: MIT
#include "main_frame_view.h"

#include <gtest/gtest.h>

#include "account_page_view.h"
#include "cart_page_view.h"
#include "loyalty_page_view.h"
#include "shop_page_view.h"

namespace tk::test {
namespace {
// Reads the main frame's state from the QML properties of a few named items: `tabPages` for the
// tabs, `pages` for the page stack and the navigation bar for the buttons and the cart's badge. A
// tab's own page is looked up through that page's view class. Tab values are compared with the
// `index` of the bar's buttons, so the enumeration must keep the bar's order.
const QString kNavigationBar = QStringLiteral("navigationBar");
const QString kCartBadge = QStringLiteral("cartBadge");
}  // namespace

QQuickItem* MainFrameView::tabPages() const {
    return find("tabPages");
}

int MainFrameView::shownTab() const {
    QQuickItem* pages = tabPages();
    // -1 keeps a frame that does not show apart from the first tab, whose index is 0.
    return pages ? pages->property("currentIndex").toInt() : -1;
}

int MainFrameView::tabCount() const {
    QQuickItem* pages = tabPages();
    return pages ? pages->property("count").toInt() : -1;
}

QQuickItem* MainFrameView::shownTitle() const {
    return itemIn(tabPages(), "appBarTitle");
}

QQuickItem* MainFrameView::tabPage(Tab tab) const {
    switch (tab) {
        case Shop:
            return ShopPageView(root()).page();
        case Cart:
            return CartPageView(root()).page();
        case Account:
            return AccountPageView(root()).page();
        case Loyalty:
            return LoyaltyPageView(root()).page();
    }
    return nullptr;
}

QList<QQuickItem*> MainFrameView::tabPageItems() const {
    QQuickItem* pages = tabPages();
    EXPECT_NE(pages, nullptr) << "the main frame does not show";
    return pages ? pages->childItems() : QList<QQuickItem*>();
}

QQuickItem* MainFrameView::shownTabPage() const {
    // value() gives null for an index outside the list, so the -1 of a hidden frame does no harm.
    // The child items must stand in tab order for the index to fit.
    return tabPageItems().value(shownTab());
}

QQuickItem* MainFrameView::pageStack() const {
    return item("pages");
}

bool MainFrameView::stackBusy() const {
    QQuickItem* pages = pageStack();
    return pages && pages->property("busy").toBool();
}

int MainFrameView::stackDepth() const {
    QQuickItem* pages = pageStack();
    // 0 stands for no stack found as well as for an empty one.
    return pages ? pages->property("depth").toInt() : 0;
}

QQuickItem* MainFrameView::navigationBar() const {
    return item(kNavigationBar);
}

QQuickItem* MainFrameView::tabButton(Tab tab) const {
    QQuickItem* bar = navigationBar();
    QQuickItem* button = findItem(bar, [tab](QQuickItem* item) {
        const QVariant index = item->property("index");
        // Without isValid(), an item that has no `index` would convert to 0 and pass for a tab
        // numbered 0.
        return item->isVisible() && index.isValid() && index.toInt() == tab;
    });
    EXPECT_NE(button, nullptr) << "the navigation bar has no button of tab " << tab;
    return button;
}

QString MainFrameView::cartBadgeText() const {
    // Takes the bar whether it shows or not and reads the bar's own property; shownBadgeText()
    // reads the text item beside a badge that shows.
    QQuickItem* bar = made(kNavigationBar);
    EXPECT_NE(bar, nullptr) << "the main frame has no navigation bar";
    return bar ? bar->property("cartBadgeText").toString() : QString();
}

QString MainFrameView::shownBadgeText() const {
    QQuickItem* badge = find(kCartBadge);
    // The search starts at the badge's parent, so the text may be a sibling of the badge and need
    // not lie inside it.
    QQuickItem* text = badge ? itemIn(badge->parentItem(), "cartBadgeText") : nullptr;
    return text ? text->property("text").toString() : QString();
}

QQuickItem* MainFrameView::cartBadge() const {
    // The button must be visible but the badge need not be, so a test can check that the badge is
    // hidden.
    QQuickItem* badge = findItem(tabButton(Cart), [](QQuickItem* item) {
        return item->objectName() == kCartBadge;
    });
    EXPECT_NE(badge, nullptr) << "the Cart tab's button has no badge";
    return badge;
}

QQuickItem* MainFrameView::backButton() const {
    return item("backButton");
}

}  // namespace tk::test
