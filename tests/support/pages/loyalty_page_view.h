// SPDX-License-Identifier: MIT
#pragma once
// The Loyalty tab: the member card with its face, name, points and number, the barcode panel,
// the progress to the next tier and the tier ladder.
#include "page_view.h"

namespace tk::test {

class LoyaltyPageView : public PageView {
public:
    explicit LoyaltyPageView(QQuickItem* root) : PageView(root, "the Loyalty tab") {}

    // The page when it shows; null otherwise.
    QQuickItem* page() const;
    // The page's list: the card and panels as its header, the tier rows below.
    QQuickItem* body() const;

    QQuickItem* card() const;
    static bool isCard(const QQuickItem* item);
    // The card's drawn face when it shows; null otherwise (it is made when the page first
    // shows).
    QQuickItem* cardFace() const;
    QQuickItem* awaitCardFace() const;
    QQuickItem* memberName() const;
    QQuickItem* memberPoints() const;
    QQuickItem* cardNumber() const;
    QQuickItem* tierPillText() const;

    QQuickItem* barcodePanel() const;
    // The barcode, made with the page whether it shows or not.
    QQuickItem* barcode() const;
    // How many modules the barcode draws (0: none worked out).
    static int barcodeModules(const QQuickItem* barcode);
    QQuickItem* barcodeText() const;

    QQuickItem* progressFill() const;
    QQuickItem* progressTrack() const;

    // The tier name text of the ladder row `row`; the names of the rows shown.
    QString tierNameOf(QQuickItem* row) const;
    QStringList shownTierNames() const;
};

}  // namespace tk::test
