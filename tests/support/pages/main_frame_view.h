// SPDX-License-Identifier: MIT
#pragma once
// The main frame: the stack of pages (the tab pages, and the product page or the checkout
// pushed over them), the four tab pages and the navigation bar under them.
#include "page_view.h"

namespace tk::test {

class MainFrameView : public PageView {
public:
    // The tabs in the navigation bar's order.
    enum Tab { Shop, Cart, Account, Loyalty };

    explicit MainFrameView(QQuickItem* root) : PageView(root, "the main frame") {}

    // The tab pages' container; null until the main frame shows.
    QQuickItem* tabPages() const;
    // The index of the tab page on show; -1 when the main frame is not shown.
    int shownTab() const;
    // How many tab pages the frame holds.
    int tabCount() const;
    // The title in the bar of the tab page on show.
    QQuickItem* shownTitle() const;
    // The tab page of `tab` when it shows; null otherwise.
    QQuickItem* tabPage(Tab tab) const;
    // The four tab pages, shown or not, in the tabs' order; the one on show.
    QList<QQuickItem*> tabPageItems() const;
    QQuickItem* shownTabPage() const;

    QQuickItem* pageStack() const;
    // Whether a pushed or popped page is still moving.
    bool stackBusy() const;
    // How many pages the stack holds (1: the tab pages alone).
    int stackDepth() const;

    QQuickItem* navigationBar() const;
    // The navigation bar's button of `tab`.
    QQuickItem* tabButton(Tab tab) const;
    // The cart count the navigation bar's badge reads, shown or not (the bar is hidden while a
    // page is pushed over the frame); empty for an empty cart.
    QString cartBadgeText() const;
    // The text the cart badge shows; empty when no badge shows.
    QString shownBadgeText() const;
    // The badge on the Cart tab's button, shown or not.
    QQuickItem* cartBadge() const;

    // The back button in the bar of a pushed page.
    QQuickItem* backButton() const;
};

}  // namespace tk::test
