// SPDX-License-Identifier: MIT
#pragma once
// The Shop tab: the banner, the category chips and the grid of product cards with their quick
// adds.
#include "page_view.h"

namespace tk::test {

class ShopPageView : public PageView {
public:
    explicit ShopPageView(QQuickItem* root) : PageView(root, "the Shop tab") {}

    // The page when it shows; null otherwise.
    QQuickItem* page() const;
    QQuickItem* banner() const;
    QQuickItem* grid() const;
    // How many products the grid holds.
    int productCount() const;
    // The chip rows (an object of the page), and whether every chip label is measured.
    QObject* chipRows() const;
    bool chipsMeasured() const;

    // The first chip shown; the chip reading `label` when it shows, null otherwise.
    QQuickItem* firstChip() const;
    QQuickItem* shownChip(const QString& label) const;
    static bool isChip(const QQuickItem* item);
    static QString chipLabel(const QQuickItem* chip);
    static bool chipSelected(const QQuickItem* chip);
    // The area that holds the chip rows.
    QQuickItem* chipArea() const;
    // The chip reading `label` below `scope`, built but not necessarily in view; null when
    // there is none.
    static QQuickItem* chip(QQuickItem* scope, const QString& label);

    // The first quick add shown; the quick add of `card`.
    QQuickItem* quickAdd() const;
    QQuickItem* quickAddOf(QQuickItem* card) const;
    static bool isQuickAdd(const QQuickItem* item);

    // The product cards shown; whether `item` is one.
    QList<QQuickItem*> shownCards() const;
    static bool isProductCard(const QQuickItem* item);
    // The product name texts shown, one on each card.
    QList<QQuickItem*> shownProductNames() const;
    // The card whose name reads `name` when it shows; null otherwise.
    QQuickItem* card(const QString& name) const;
    // The name text and the badge line of `card`.
    QQuickItem* nameOf(QQuickItem* card) const;
    QQuickItem* badgeLineOf(QQuickItem* card) const;
};

}  // namespace tk::test
