// SPDX-License-Identifier: MIT
#pragma once
// The Account tab: the profile form, the loyalty panel, the order history and the demo data's
// reset with its confirmation.
#include "page_view.h"

namespace tk::test {

class AccountPageView : public PageView {
public:
    explicit AccountPageView(QQuickItem* root) : PageView(root, "the Account tab") {}

    // The page when it shows; null otherwise.
    QQuickItem* page() const;
    QQuickItem* awaitPage() const;
    // The page's list: the profile and loyalty panels, the order cards and the reset panel.
    QQuickItem* list() const;
    // The same list, made with the main frame before the tab shows.
    QQuickItem* madeList() const;

    QQuickItem* nameField() const;
    QQuickItem* nameInput() const;
    QQuickItem* emailField() const;
    QQuickItem* saveProfile() const;

    // The values the loyalty panel shows: the tier's name and the points; "<none>" when the
    // row does not show.
    QString tierName() const;
    QString points() const;

    // The empty history's block when it shows; null otherwise.
    QQuickItem* noOrders() const;
    // The order number texts of the order cards shown, in tree order (a new order's card is
    // made after the others, so it is not the first in the tree).
    QList<QQuickItem*> shownOrderIds() const;
    // The points line of the first order card in tree order.
    QQuickItem* firstOrderPoints() const;
    // The order number of the order card `item`; empty when it is no order card.
    static QString orderIdOf(const QQuickItem* item);

    QQuickItem* resetButton(Shown when = Shown::Now) const;
    static bool isResetButton(const QQuickItem* item);
    // The panel of the demo data's reset.
    QQuickItem* demoDataPanel() const;
    // The reset confirmations made so far, shown or not, below `appRoot`.
    static QList<QObject*> resetConfirmations(QQuickItem* appRoot);
    // Whether the reset confirmation is open, done with its opening transition.
    bool resetConfirmationOpened() const;
    QQuickItem* cancelReset(Shown when = Shown::Now) const;
    static bool isCancelReset(const QQuickItem* item);
    QQuickItem* confirmReset(Shown when = Shown::Now) const;
};

}  // namespace tk::test
