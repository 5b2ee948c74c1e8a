// SPDX-License-Identifier: MIT
// The Shop tab as drawn: the grid kept where it was scrolled across a chip, the banner's
// gradient, and a product card's highlight under the pointer.
#include <cmath>
#include <tuple>

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "frames.h"
#include "pages_fixture.h"
#include "quick_fixture.h"
#include "ui/components/diagonal_gradient.h"

namespace tk::test {
namespace {

TEST_F(Pages, AChipKeepsTheShopGridWhereItWasScrolled) {
    const auto [products, config] = scrollCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config));
    const ShopPageView shop = shopPage();
    QQuickItem* grid = shop.grid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(shop.productCount(), 48);
    // The keyboard on "Some", then down to the third row of tiles, with the chips out of view:
    // the focused chip's row stays built.
    QQuickItem* some = ShopPageView::chip(grid, "Some");
    ASSERT_NE(some, nullptr);
    some->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    grid->setProperty("contentY", 700.0);
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    const qreal scrolled = grid->property("contentY").toReal();
    ASSERT_NEAR(scrolled, 700.0, 0.5);
    ASSERT_EQ(ShopPageView::chip(grid, "Some"), some);

    // "Some" still reaches that far: the grid stays where it was. Every place it takes from
    // the press on is recorded, through the new tiles' layout, a frame and the screenshot.
    QSignalSpy moves(grid, SIGNAL(contentYChanged()));
    QTest::keyClick(&_app->window(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shop.productCount() == 16; }, 5'000));
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    screenshot("scroll-some");
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    EXPECT_NEAR(grid->property("contentY").toReal(), scrolled, 0.5) << "the grid moved";
    EXPECT_EQ(moves.count(), 0) << "the grid moved on the way";

    // "Few" is shorter: the grid shows its end, the last place that still exists.
    press(ShopPageView::chip(grid, "Few"));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return shop.productCount() == 2 && grid->property("atYEnd").toBool();
    }, 5'000)) << "count " << shop.productCount();
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    EXPECT_LT(grid->property("contentY").toReal(), scrolled);
    EXPECT_TRUE(grid->property("atYEnd").toBool());
}

// The Shop banner is drawn from cream in its top left corner to paper in its bottom right, the
// colour changing along the diagonal. Read off the window in the margins around its text, at
// the smallest window, where the banner is tallest for its width and the diagonal furthest
// from the horizontal.
TEST_F(Pages, TheShopBannerRunsFromCreamToPaperAlongItsDiagonal) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kSmallestWindow, products, config));
    QQuickItem* banner = shopPage().banner();
    ASSERT_NE(banner, nullptr);
    const QImage image = test::settledGrab(_app->window());
    ASSERT_FALSE(image.isNull());
    const double ratio = double(image.width()) / _app->window().width();
    const QColor cream = test::themeColour(*qmlEngine(banner), "cream");
    const QColor paper = test::themeColour(*qmlEngine(banner), "paper");
    const double w = banner->width(), h = banner->height();
    ASSERT_GT(h, 60);
    // The text starts 16 in and 20 down; the rows of the margin above and below it are clear.
    for (const double y : {4.0, h - 5}) {
        for (double x = 4; x < w - 4; x += (w - 8) / 6) {
            const QPointF at = banner->mapToScene({x, y});
            const QColor drawn = image.pixelColor(int(at.x() * ratio), int(at.y() * ratio));
            const QColor wanted = mixedColor(cream, paper, (x * w + y * h) / (w * w + h * h));
            for (const auto& [got, want, channel] :
                 {std::tuple{drawn.red(), wanted.red(), "red"},
                  {drawn.green(), wanted.green(), "green"},
                  {drawn.blue(), wanted.blue(), "blue"}})
                EXPECT_NEAR(got, want, 1.5)
                    << channel << " at " << x << ", " << y << " of the " << w << " x " << h
                    << " banner";
        }
    }
}

// A product card under the pointer shows its highlight over the whole card, inside its
// rounded corners: the card's fill tinted with the theme's hover tint. The highlight goes
// when the pointer leaves.
TEST_F(Pages, AProductCardUnderThePointerIsHighlightedInsideItsCorners) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config));
    QQuickWindow& window = _app->window();
    // The grid starts below the chip rows, which take their height once every label is
    // measured, a slice at a time.
    const ShopPageView shop = shopPage();
    ASSERT_NE(shop.chipRows(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shop.chipsMeasured(); }, 20'000));
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    // A card without the keyboard focus (the first one has it at start, and shows it).
    QQuickItem* card = nullptr;
    for (QQuickItem* name : shop.shownProductNames()) {
        QQuickItem* itsCard = enclosing(name, "ProductCard");
        if (itsCard && !itsCard->hasActiveFocus()) {
            card = itsCard;
            break;
        }
    }
    ASSERT_NE(card, nullptr);
    const QColor cardFill = test::themeColour(*qmlEngine(card), "cardBackground");
    const QColor tint = test::themeColour(*qmlEngine(card), "hoverTint");
    ASSERT_GT(tint.alphaF(), 0.0);
    // Over the card's fill: right of the badge line, which shows nothing there. Outside the
    // card: its top-left corner, beyond the rounded edge. Both where the card is when the
    // window is read.
    const auto inside = [&] { return card->mapToScene({card->width() - 20, 18}); };
    const auto corner = [&] { return card->mapToScene({1.5, 1.5}); };
    const auto pixelAt = [&](const QImage& image, QPointF at) {
        const double ratio = double(image.width()) / window.width();
        return image.pixelColor(int(at.x() * ratio), int(at.y() * ratio));
    };
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
               std::abs(a.blue() - b.blue()) <= 2;
    };
    const auto describe = [](const QColor& c) { return c.name().toStdString(); };

    QTest::mouseMove(&window, QPoint(window.width() - 2, window.height() / 2));
    const QImage plain = test::settledGrab(window);
    ASSERT_FALSE(plain.isNull());
    ASSERT_TRUE(near(pixelAt(plain, inside()), cardFill))
        << describe(pixelAt(plain, inside())) << " at " << inside().x() << ", " << inside().y()
        << " of a " << plain.width() << " x " << plain.height() << " window";
    const QColor outside = pixelAt(plain, corner());

    const QColor lit =
        mixedColor(cardFill, QColor(tint.red(), tint.green(), tint.blue()), tint.alphaF());
    QTest::mouseMove(&window, card->mapToScene({card->width() / 2, card->height() / 2}).toPoint());
    QImage hovered;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            hovered = test::settledGrab(window);
            return !hovered.isNull() && near(pixelAt(hovered, inside()), lit);
        },
        5'000))
        << "over the card " << describe(pixelAt(hovered, inside())) << ", wanted " << describe(lit);
    EXPECT_EQ(pixelAt(hovered, corner()), outside)
        << "the highlight shows outside the card's rounded corner";
    screenshot("card-hovered");

    // Over its quick add, the button is what the pointer is on: the card stays plain, and the
    // button shows that it is under the pointer.
    QQuickItem* add = shop.quickAddOf(card);
    ASSERT_NE(add, nullptr);
    const auto addFill = [&](const QImage& image) {
        return pixelAt(image, add->mapToScene({6, add->height() / 2}));
    };
    const QColor addPlain = addFill(hovered);
    QTest::mouseMove(&window, add->mapToScene({add->width() / 2, add->height() / 2}).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return add->property("hovered").toBool(); }, 5'000));
    const QImage overAdd = test::settledGrab(window);
    ASSERT_FALSE(overAdd.isNull());
    EXPECT_TRUE(near(pixelAt(overAdd, inside()), cardFill))
        << "over the quick add, the card is " << describe(pixelAt(overAdd, inside()));
    EXPECT_FALSE(near(addFill(overAdd), addPlain))
        << "the quick add looks the same under the pointer: " << describe(addPlain);

    QTest::mouseMove(&window, QPoint(window.width() - 2, window.height() / 2));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage left = test::settledGrab(window);
            return !left.isNull() && near(pixelAt(left, inside()), cardFill);
        },
        5'000))
        << "the highlight stayed after the pointer left";
}

}  // namespace
}  // namespace tk::test
