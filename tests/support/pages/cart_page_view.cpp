// SPDX-License-Identifier: MIT
#include "cart_page_view.h"

namespace tk::test {
namespace {
const QString kBrowseShop = QStringLiteral("browseShopButton");
}  // namespace

QQuickItem* CartPageView::page() const {
    return find("cartPage");
}

QQuickItem* CartPageView::checkoutButton(Shown when) const {
    return item("checkoutButton", when);
}

QQuickItem* CartPageView::removeButton(Shown when) const {
    return item("removeButton", when);
}

QQuickItem* CartPageView::browseShopButton(Shown when) const {
    return item(kBrowseShop, when);
}

bool CartPageView::isBrowseShopButton(const QQuickItem* item) {
    return is(item, kBrowseShop);
}

}  // namespace tk::test
