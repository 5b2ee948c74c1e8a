// SPDX-License-Identifier: MIT
#include "cart_page_view.h"

namespace tk::test {
namespace {
// Finds the Cart tab's parts by object name. Since names such as `removeButton` repeat from line
// to line, a test takes a row from lines() and passes it to the methods ending in `Of`, which
// search inside that row. The predicates compare with the same constants as the lookups.
const QString kBrowseShop = QStringLiteral("browseShopButton");
const QString kRemove = QStringLiteral("removeButton");
const QString kMinus = QStringLiteral("minus");
}  // namespace

QQuickItem* CartPageView::page() const {
    return find("cartPage");
}

QQuickItem* CartPageView::checkoutButton(Shown when) const {
    return item("checkoutButton", when);
}

QQuickItem* CartPageView::removeButton(Shown when) const {
    return item(kRemove, when);
}

QList<QQuickItem*> CartPageView::lines() const {
    return findItems(root(), [](QQuickItem* item) {
        return item->isVisible() && item->objectName() == "cartLineRow";
    });
}

QQuickItem* CartPageView::removeButtonOf(QQuickItem* line) const {
    // Given the second row, this looks for that row's button, where removeButton() gives the first
    // line's.
    return itemIn(line, kRemove);
}

QQuickItem* CartPageView::minusOf(QQuickItem* line) const {
    return itemIn(line, kMinus);
}

QQuickItem* CartPageView::lineTotalOf(QQuickItem* line) const {
    return itemIn(line, "lineTotal");
}

QQuickItem* CartPageView::unitPriceOf(QQuickItem* line) const {
    return itemIn(line, "unitPrice");
}

bool CartPageView::isRemoveButton(const QQuickItem* item) {
    return is(item, kRemove);
}

bool CartPageView::isMinus(const QQuickItem* item) {
    return is(item, kMinus);
}

QQuickItem* CartPageView::summaryPanel() const {
    QQuickItem* cart = page();
    // Searching from the page keeps out an item of the same name elsewhere; without a page there
    // is no search.
    return cart ? shownNamed(cart, "cartSummary") : nullptr;
}

QQuickItem* CartPageView::browseShopButton(Shown when) const {
    return item(kBrowseShop, when);
}

bool CartPageView::isBrowseShopButton(const QQuickItem* item) {
    return is(item, kBrowseShop);
}

}  // namespace tk::test
