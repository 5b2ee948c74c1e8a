// SPDX-License-Identifier: MIT
// The product page: the product of a slug or "Not found", its related products, the quantity
// between 1 and 99, and adding that quantity with the one-second confirmation.
#include <chrono>
#include <memory>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "browsing_fixture.h"
#include "ui/product/product_state.h"

namespace tk::testing {
namespace {

using namespace std::chrono_literals;

// Drives the product page's state through its setters and reads back what the page would show. The
// product depends on both slug and shop, the quantity is clamped on the way in, and adding changes
// the store's count at once while the file follows later. The confirmation runs on a timer, so the
// tests wait with the event loop running. This helper unwraps the related products, in the order
// given.
QStringList relatedSlugs(const ProductState& state) {
    QStringList slugs;
    for (const QVariant& product : state.related())
        slugs.append(product.value<ProductView>().slug());
    return slugs;
}

class ProductStateTest : public BrowsingTest {
protected:
    // May be called again on the same state: the table test below moves from product to product
    // this way.
    void open(const QString& slug) {
        state->setProperty("store", QVariant::fromValue(store.get()));
        state->setShop(&shop);
        state->setSlug(slug);
    }
    // Held by pointer so that a test can destroy it early. As a member of the derived class it
    // also goes before the shop and store of the base, which it points to.
    std::unique_ptr<ProductState> state = std::make_unique<ProductState>();
};

TEST_F(ProductStateTest, ShowsTheProductAndAtMostThreeOthersOfItsCategory) {
    const struct {
        const char* slug;
        QString title;
        QStringList related;
        QString heading;
        bool hasBlurb;
    } cases[] = {
        {"g1", "Grill One", {"g2", "g3", "g4"}, "More from Grill", true},
        {"g3", "Grill Three", {"g1", "g2", "g4"}, "More from Grill", false},
        {"f1", "Flannel One", {}, "More from Flannel", false},
        {"a1", "All One", {}, "More from all", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slug);
        open(c.slug);
        EXPECT_TRUE(state->found());
        EXPECT_EQ(state->title(), c.title);
        EXPECT_EQ(state->product().slug(), c.slug);
        // The shown product is left out and catalogue order is kept: for g3 that leaves g1, g2, g4
        // and g5, and the limit of three drops g5.
        EXPECT_EQ(relatedSlugs(*state), c.related);
        EXPECT_EQ(state->hasRelated(), !c.related.isEmpty());
        EXPECT_EQ(state->relatedHeading(), c.heading);
        EXPECT_EQ(state->hasBlurb(), c.hasBlurb);
    }
}

TEST_F(ProductStateTest, AnUnknownSlugIsNotFoundAndAddsNothing) {
    open("gone");
    EXPECT_FALSE(state->found());
    EXPECT_EQ(state->title(), "Not found");
    EXPECT_TRUE(state->related().isEmpty());
    // With no product behind the page the press must neither reach the store nor start the
    // confirmation.
    state->addToCart();
    EXPECT_EQ(store->cartCount(), 0);
    EXPECT_FALSE(state->added());
}

TEST_F(ProductStateTest, TheSlugOrShopArrivingLateLooksTheProductUpAgain) {
    QSignalSpy changes(state.get(), &ProductState::productChanged);
    state->setSlug("c1");
    EXPECT_FALSE(state->found());
    state->setShop(&shop);
    EXPECT_TRUE(state->found());
    EXPECT_EQ(state->title(), "Coffee One");
    state->setSlug("c1");
    // One change for the slug and one for the shop; setting the same slug again adds none.
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ProductStateTest, QuantityStaysBetweenOneAndNinetyNine) {
    open("g1");
    EXPECT_EQ(state->qty(), 1);
    QSignalSpy changes(state.get(), &ProductState::qtyChanged);
    EXPECT_FALSE(state->minusEnabled()) << "minus at the minimum";
    const struct {
        int wanted, kept;
        bool minus, plus;
    } cases[] = {{3, 3, true, true},     {0, 1, false, true},   {-5, 1, false, true},
                 {99, 99, true, false},  {100, 99, true, false}, {98, 98, true, true}};
    // The cases build on each other, as all run on one state. −5 is clamped to the 1 that 0 has
    // already left, and 100 to the 99 before it, so these two emit nothing.
    for (const auto& c : cases) {
        state->setQty(c.wanted);
        EXPECT_EQ(state->qty(), c.kept) << c.wanted;
        EXPECT_EQ(state->qtyText(), QString::number(c.kept)) << c.wanted;
        EXPECT_EQ(state->minusEnabled(), c.minus) << c.wanted;
        EXPECT_EQ(state->plusEnabled(), c.plus) << c.wanted;
    }
    EXPECT_EQ(changes.count(), 4);  // to 3, 1, 99 and 98
    state->increase();
    EXPECT_EQ(state->qty(), 99) << "plus stops at the stepper's highest";
    state->setQty(2);
    // The first step goes from 2 to 1, the second has to leave it there.
    state->decrease();
    state->decrease();
    EXPECT_EQ(state->qty(), 1) << "minus stops at 1";
}

TEST_F(ProductStateTest, AddingPutsTheQuantityOnTopOfTheCartEveryPress) {
    open("g2");
    store->addToCart("g2", 1);
    state->setQty(2);
    state->addToCart();
    state->addToCart();
    // The unit already in the cart stays: 1 + 2 + 2 = 5.
    EXPECT_EQ(store->cartCount(), 5);
    EXPECT_EQ(state->qty(), 2) << "the quantity is kept after adding";
    EXPECT_EQ(storedCart(R"({"g2":5})"), R"({"g2":5})");
}

TEST_F(ProductStateTest, TheButtonConfirmsForOneSecond) {
    open("g1");
    EXPECT_EQ(state->addLabel(), QString::fromUtf8("Add to cart 🛒"));
    state->setQty(3);
    QElapsedTimer sincePress;
    sincePress.start();
    state->addToCart();
    EXPECT_TRUE(state->added());
    EXPECT_EQ(state->addLabel(), QString::fromUtf8("✓ Added to cart"));
    // Puts the second press well inside the first second, so the two possible end times lie 600 ms
    // apart and can't be confused.
    QTest::qWait(600);
    state->addToCart();
    // One second from the first press; the second press's timer would end at 1,600 ms.
    const auto hiddenAt = timeWhenFalse(sincePress, [&] { return state->added(); }, 3s);
    EXPECT_GE(hiddenAt, 1000ms);
    EXPECT_LE(hiddenAt, 1000ms + kTimerSlack) << "the label waited for the second press";
    EXPECT_EQ(state->addLabel(), QString::fromUtf8("Add to cart 🛒"));
    // Both presses count, 3 + 3 = 6, although the second does not prolong the label.
    EXPECT_EQ(storedCart(R"({"g1":6})"), R"({"g1":6})");
}

TEST_F(ProductStateTest, ClosingThePageBeforeTheSecondIsUpIsHarmless) {
    open("g1");
    state->addToCart();
    // Destroys the state while its timer is still pending. The wait that follows passes the moment
    // the timer would fire, and the cart must still be saved without the page.
    state.reset();
    QTest::qWait(1100);
    EXPECT_EQ(store->cartCount(), 1);
    EXPECT_EQ(storedCart(R"({"g1":1})"), R"({"g1":1})");
}

}  // namespace
}  // namespace tk::testing
