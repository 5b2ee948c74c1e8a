// SPDX-License-Identifier: MIT
#pragma once
// The product page pushed over the main frame: its title, the quantity stepper, "Add to cart"
// and the products related to it.
#include "page_view.h"

namespace tk::test {

class ProductPageView : public PageView {
public:
    explicit ProductPageView(QQuickItem* root) : PageView(root, "the product page") {}

    // The page when it shows; null otherwise.
    QQuickItem* page() const;
    // The page's scrolled body when it shows (once the page has its product); null otherwise.
    QQuickItem* body() const;
    QQuickItem* awaitBody() const;
    QQuickItem* title() const;

    QQuickItem* addToCart(Shown when = Shown::Now) const;
    QQuickItem* stepper() const;
    QQuickItem* plus(Shown when = Shown::Now) const;
    QQuickItem* minus(Shown when = Shown::Now) const;
    // The quantity the stepper shows.
    QQuickItem* quantity() const;
    static bool isAddToCart(const QQuickItem* item);
    static bool isPlus(const QQuickItem* item);

    // The heading over the related products; null when none shows.
    QQuickItem* relatedHeading() const;
};

}  // namespace tk::test
