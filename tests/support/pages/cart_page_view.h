// SPDX-License-Identifier: MIT
#pragma once
// The Cart tab: the cart's lines, the order summary with "Proceed to checkout", and the empty
// cart's way back to the shop.
#include "page_view.h"

namespace tk::test {

class CartPageView : public PageView {
public:
    explicit CartPageView(QQuickItem* root) : PageView(root, "the Cart tab") {}

    // The page when it shows; null otherwise.
    QQuickItem* page() const;
    QQuickItem* checkoutButton(Shown when = Shown::Now) const;
    // The remove button of the first line shown.
    QQuickItem* removeButton(Shown when = Shown::Now) const;
    // The cart's lines shown, top to bottom, and the parts of one line.
    QList<QQuickItem*> lines() const;
    QQuickItem* removeButtonOf(QQuickItem* line) const;
    QQuickItem* minusOf(QQuickItem* line) const;
    QQuickItem* lineTotalOf(QQuickItem* line) const;
    QQuickItem* unitPriceOf(QQuickItem* line) const;
    static bool isRemoveButton(const QQuickItem* item);
    static bool isMinus(const QQuickItem* item);

    // The order summary panel of the page when it shows; null otherwise.
    QQuickItem* summaryPanel() const;

    // The empty cart's "Browse the shop".
    QQuickItem* browseShopButton(Shown when = Shown::Now) const;
    static bool isBrowseShopButton(const QQuickItem* item);
};

}  // namespace tk::test
