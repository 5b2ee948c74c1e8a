// SPDX-License-Identifier: MIT
// The Loyalty tab: the member card's face and barcode made when the page first shows.
#include <QPointer>

#include "loaded_libraries.h"
#include "pages_fixture.h"

namespace tk::test {
namespace {

// The member card's face is the only drawing of shapes: the module for it is loaded when the
// Loyalty page first shows, not with the app, and the face is kept from then on. The card's
// barcode is worked out then too.
TEST_F(Pages, TheMemberCardsFaceAndBarcodeAreMadeWhenTheLoyaltyPageFirstShows) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config));
    EXPECT_FALSE(test::libraryLoaded("libQt6QuickShapes"));
    const LoyaltyPageView loyalty = loyaltyPage();
    EXPECT_EQ(loyalty.cardFace(), nullptr);
    QQuickItem* barcode = loyalty.barcode();
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(LoyaltyPageView::barcodeModules(barcode), 0) << "the hidden barcode was worked out";

    ASSERT_NO_FATAL_FAILURE(showTab(TabNotifier::Loyalty));
    const QPointer<QQuickItem> face = loyalty.awaitCardFace();
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(test::libraryLoaded("libQt6QuickShapes"));
    // Start C, six pairs of digits, the check and the stop.
    EXPECT_EQ(LoyaltyPageView::barcodeModules(barcode), 101);
    const QQuickItem* card = loyalty.card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(face->size(), card->size());

    ASSERT_NO_FATAL_FAILURE(showTab(TabNotifier::Shop));
    ASSERT_NO_FATAL_FAILURE(showTab(TabNotifier::Loyalty));
    EXPECT_EQ(loyalty.cardFace(), face.data());
}

}  // namespace
}  // namespace tk::test
