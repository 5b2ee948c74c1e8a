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
    // The empty cart's "Browse the shop".
    QQuickItem* browseShopButton(Shown when = Shown::Now) const;
    static bool isBrowseShopButton(const QQuickItem* item);
};

}  // namespace tk::test
