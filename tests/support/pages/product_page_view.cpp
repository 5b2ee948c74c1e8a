// SPDX-License-Identifier: MIT
#include "product_page_view.h"

namespace tk::test {
namespace {
// Ties the product page's controls to their object names and leaves the searching to PageView.
// Page, body and related heading may be absent, so their lookups give null silently; the other
// lookups record a test failure when nothing shows.
const QString kAddToCart = QStringLiteral("addToCart");
const QString kPlus = QStringLiteral("plus");
}  // namespace

QQuickItem* ProductPageView::page() const {
    return find("productPage");
}

QQuickItem* ProductPageView::body() const {
    return find("productScroll");
}

QQuickItem* ProductPageView::awaitBody() const {
    return await("productScroll");
}

QQuickItem* ProductPageView::title() const {
    return item("pageTitle");
}

QQuickItem* ProductPageView::addToCart(Shown when) const {
    // With Shown::Soon this runs the event loop for up to 20 s, so the page can change before it
    // returns.
    return item(kAddToCart, when);
}

QQuickItem* ProductPageView::stepper() const {
    return item("qtyStepper");
}

QQuickItem* ProductPageView::plus(Shown when) const {
    return item(kPlus, when);
}

QQuickItem* ProductPageView::minus(Shown when) const {
    return item("minus", when);
}

QQuickItem* ProductPageView::quantity() const {
    return item("qty");
}

bool ProductPageView::isAddToCart(const QQuickItem* item) {
    // Compares the object name alone, so a hidden button also passes; null gives false.
    return is(item, kAddToCart);
}

bool ProductPageView::isPlus(const QQuickItem* item) {
    return is(item, kPlus);
}

QQuickItem* ProductPageView::relatedHeading() const {
    return find("relatedHeading");
}

}  // namespace tk::test
