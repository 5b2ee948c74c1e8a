// SPDX-License-Identifier: MIT
#include "shop_page_view.h"

#include <gtest/gtest.h>

namespace tk::test {
namespace {
// Finds the Shop tab's items by object name and reads their state through QML properties. Chips
// and cards share one name among themselves, so a particular one is picked by its label or product
// name. Some lookups see only visible items, while chip and quickAddOf also accept hidden ones.
// The static functions take an item found earlier and treat null as no match.
const QString kChip = QStringLiteral("chip");
const QString kQuickAdd = QStringLiteral("addButton");
const QString kProductCard = QStringLiteral("productCard");
const QString kProductName = QStringLiteral("productName");
const QString kBadgeLine = QStringLiteral("badgeLine");
}  // namespace

QQuickItem* ShopPageView::page() const {
    return find("shopPage");
}

QQuickItem* ShopPageView::banner() const {
    return item("shopBanner");
}

QQuickItem* ShopPageView::grid() const {
    return item("productGrid");
}

int ShopPageView::productCount() const {
    QQuickItem* products = grid();
    // -1 marks a missing grid, so it cannot be mistaken for an empty one, which gives 0.
    return products ? products->property("count").toInt() : -1;
}

QObject* ShopPageView::chipRows() const {
    QQuickItem* shop = item("shopPage");
    // findChild follows QObject parentage, not the visual tree that findItem walks, so it can
    // reach an object that is not an item. The page itself must be visible, or the item() call
    // above it fails first.
    QObject* rows = shop ? shop->findChild<QObject*>("chipRows") : nullptr;
    EXPECT_NE(rows, nullptr) << "the Shop tab has no chipRows";
    return rows;
}

bool ShopPageView::chipsMeasured() const {
    // chipRows() records a failure each time the page or the rows are missing, so polling this
    // before the page shows fails the test even if a later call gives true.
    QObject* rows = chipRows();
    return rows && rows->property("measured").toBool();
}

QQuickItem* ShopPageView::firstChip() const {
    return item(kChip);
}

QQuickItem* ShopPageView::shownChip(const QString& label) const {
    return findItem(root(), [&](QQuickItem* item) {
        return item->isVisible() && item->objectName() == kChip &&
               item->property("label").toString() == label;
    });
}

bool ShopPageView::isChip(const QQuickItem* item) {
    return is(item, kChip);
}

QString ShopPageView::chipLabel(const QQuickItem* chip) {
    return chip ? chip->property("label").toString() : QString();
}

bool ShopPageView::chipSelected(const QQuickItem* chip) {
    return chip && chip->property("selected").toBool();
}

QQuickItem* ShopPageView::chipArea() const {
    return item("categoryChips");
}

QQuickItem* ShopPageView::chip(QQuickItem* scope, const QString& label) {
    // Without a visibility test this also finds chips that are hidden; a null scope gives null.
    return findItem(scope, [&](QQuickItem* item) {
        return item->objectName() == kChip && item->property("label").toString() == label;
    });
}

QQuickItem* ShopPageView::quickAdd() const {
    return item(kQuickAdd);
}

QQuickItem* ShopPageView::quickAddOf(QQuickItem* card) const {
    // Below the card, shown or not: the card's own button.
    QQuickItem* add =
        findItem(card, [](QQuickItem* item) { return item->objectName() == kQuickAdd; });
    EXPECT_NE(add, nullptr) << "a product card without its quick add";
    return add;
}

bool ShopPageView::isQuickAdd(const QQuickItem* item) {
    return is(item, kQuickAdd);
}

QList<QQuickItem*> ShopPageView::shownCards() const {
    // If the grid does not show, grid() records the failure and the list comes back empty.
    return findItems(grid(), [](QQuickItem* item) {
        return item->isVisible() && item->objectName() == kProductCard;
    });
}

bool ShopPageView::isProductCard(const QQuickItem* item) {
    return is(item, kProductCard);
}

QList<QQuickItem*> ShopPageView::shownProductNames() const {
    return findItems(root(), [](QQuickItem* item) {
        return item->isVisible() && item->objectName() == kProductName;
    });
}

QQuickItem* ShopPageView::card(const QString& name) const {
    // Only the first visible name that matches is tried, so of two cards with the same product
    // name the first in tree order wins.
    QQuickItem* label = findItem(root(), [&](QQuickItem* item) {
        return item->isVisible() && item->objectName() == kProductName &&
               item->property("text").toString() == name;
    });
    // Climbs from the name text to the nearest enclosing card. The loop is skipped when no name
    // matched, and it ends in null when the text lies outside any card.
    for (QQuickItem* item = label; item; item = item->parentItem())
        if (item->objectName() == kProductCard) return item;
    return nullptr;
}

QQuickItem* ShopPageView::nameOf(QQuickItem* card) const {
    return itemIn(card, kProductName);
}

QQuickItem* ShopPageView::badgeLineOf(QQuickItem* card) const {
    return itemIn(card, kBadgeLine);
}

}  // namespace tk::test
