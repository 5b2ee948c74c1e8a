// SPDX-License-Identifier: MIT
#include "loyalty_page_view.h"

#include <gtest/gtest.h>

namespace tk::test {
namespace {
// Reads the Loyalty tab by object name. The card and the panels are looked up one by one, while
// the tier rows share the name `tierName`, so their texts are read either inside a given row or as
// a list of those visible. Where a missing item is reported here, it is by EXPECT: the test fails
// but runs on, and the caller must cope with null or an empty string.
const QString kCard = QStringLiteral("memberCard");
const QString kCardFace = QStringLiteral("memberCardFace");
const QString kTierName = QStringLiteral("tierName");
}  // namespace

QQuickItem* LoyaltyPageView::page() const {
    return find("loyaltyPage");
}

QQuickItem* LoyaltyPageView::body() const {
    return item("loyaltyBody");
}

QQuickItem* LoyaltyPageView::card() const {
    return item(kCard);
}

bool LoyaltyPageView::isCard(const QQuickItem* item) {
    return is(item, kCard);
}

QQuickItem* LoyaltyPageView::cardFace() const {
    return find(kCardFace);
}

QQuickItem* LoyaltyPageView::awaitCardFace() const {
    return await(kCardFace);
}

QQuickItem* LoyaltyPageView::memberName() const {
    return item("memberName");
}

QQuickItem* LoyaltyPageView::memberPoints() const {
    return item("memberPoints");
}

QQuickItem* LoyaltyPageView::cardNumber() const {
    return item("cardNumber");
}

QQuickItem* LoyaltyPageView::tierPillText() const {
    return item("tierPillText");
}

QQuickItem* LoyaltyPageView::barcodePanel() const {
    return item("barcodePanel");
}

QQuickItem* LoyaltyPageView::barcode() const {
    QQuickItem* found = made("barcode");
    EXPECT_NE(found, nullptr) << "the Loyalty tab has no item named \"barcode\"";
    return found;
}

int LoyaltyPageView::barcodeModules(const QQuickItem* barcode) {
    // -1 means there was no barcode to ask. 0 also comes from an item without a `modules`
    // property, since an invalid QVariant converts to 0.
    return barcode ? barcode->property("modules").toInt() : -1;
}

QQuickItem* LoyaltyPageView::barcodeText() const {
    return item("barcodeText");
}

QQuickItem* LoyaltyPageView::progressFill() const {
    return item("progressFill");
}

QQuickItem* LoyaltyPageView::progressTrack() const {
    return item("progressTrack");
}

QString LoyaltyPageView::tierNameOf(QQuickItem* row) const {
    // Visibility is not tested, so a hidden row can be read as well.
    QQuickItem* name =
        findItem(row, [](QQuickItem* item) { return item->objectName() == kTierName; });
    EXPECT_NE(name, nullptr) << "a tier row without its name";
    return name ? name->property("text").toString() : QString();
}

QStringList LoyaltyPageView::shownTierNames() const {
    QStringList names;
    // Hidden names are left out, but a row scrolled out of view still counts as visible, so the
    // list can be longer than what the window shows.
    for (QQuickItem* name : findItems(root(), [](QQuickItem* item) {
             return item->objectName() == kTierName && item->isVisible();
         }))
        names << name->property("text").toString();
    return names;
}

}  // namespace tk::test
