// SPDX-License-Identifier: MIT
// The shared pieces' sizes as drawn: the exact fractional text sizes, line heights of 1.4 × the
// size, the top bar giving up its page title before the wordmark, and Panel's full width.
#include <limits>

#include <gtest/gtest.h>
#include <QFont>
#include <QFontMetricsF>
#include <QTest>

#include "quick_fixture.h"
#include "ui/look/text_scale.h"

namespace tk {
namespace {

using test::QuickFixture;

// Reads the font through the item's property system, because the items found here are held as
// plain QQuickItem pointers, which have no font accessor of their own.
QFont fontOf(QQuickItem* item) {
    return item->property("font").value<QFont>();
}

// How wide `text` is in `font` drawn at a whole pixel size.
double widthAtPixels(QFont font, int pixels, const QString& text) {
    // The font came in by value, so changing its size leaves the caller's font alone. Pixel sizes
    // are whole numbers here, which is why a fractional size has to be checked against its two
    // whole neighbours.
    font.setPixelSize(pixels);
    return QFontMetricsF(font).horizontalAdvance(text);
}

// The scale is the factor that makes the size whole: 9.5 × 2 = 19, 9.25 × 4 = 37, 10.125 × 8 = 81.
// For 0.3 a factor of 8 gives only 2.4, yet 8 is expected, so a size with no small factor still
// gets a bounded scale.
TEST(SharedPiecesSizes, TextIsLaidOutAtAWholeMultipleOfAFractionalSize) {
    const struct {
        double size;
        int scale;
    } cases[] = {{14, 1}, {9.5, 2}, {12.5, 2}, {9.25, 4}, {10.125, 8}, {1.0 / 3, 3}, {0.3, 8}};
    for (const auto& c : cases) EXPECT_EQ(textDrawScale(c.size), c.scale) << c.size;
}

// The base is 32 at a ratio of 1, and fractions round up: 1.1 × 32 = 35.2 gives 36. A ratio of
// zero, below zero or NaN counts as 1.
TEST(SharedPiecesSizes, GlyphsAreMadeAtTheLargestTextSizeTimesTheDevicePixelRatio) {
    const struct {
        double ratio;
        int quality;
    } cases[] = {{1, 32}, {1.25, 40}, {1.5, 48},
                 {2, 64}, {1.1, 36},  {3, 96},
                 {0, 32}, {-2, 32},   {std::numeric_limits<double>::quiet_NaN(), 32}};
    for (const auto& c : cases) EXPECT_EQ(textRenderQuality(c.ratio), c.quality) << c.ratio;
}

// The scale is room divided by natural width, held between 0 and 1: 200 in 100 gives 0.5, while 80
// in 100 stays at 1 because text is not enlarged. Empty text gives 1 instead of dividing by zero,
// and no room or negative room gives 0.
TEST(SharedPiecesSizes, TooLongTextIsScaledDownToFitItsRoom) {
    const struct {
        double natural;
        double room;
        double scale;
    } cases[] = {{80, 100, 1}, {100, 100, 1}, {200, 100, 0.5}, {0, 100, 1}, {50, 0, 0},
                 {50, -4, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(fitScale(c.natural, c.room), c.scale) << c.natural << " in " << c.room;
}

TEST(SharedPiecesSizes, FractionalSizesAndLineHeightsOfOnePointFourTheSize) {
    QuickFixture fixture;
    const struct {
        const char* qml;
        const char* textItem;  // objectName of the text inside, "" for the root
        double size;
        int lines;
    } cases[] = {
        {"ProductBadge { badge: \"limited\" }", "badgeLabel", 9.5, 1},
        {"DemoNote { width: 1000; text: \"Demo checkout\\nno payment details\" }", "", 12.5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qml);
        auto* root = fixture.create(c.qml);
        ASSERT_NE(root, nullptr);
        // An empty name starts with the terminating zero, so the root itself is taken as the text.
        auto* text = *c.textItem ? QuickFixture::findNamed(root, c.textItem) : root;
        ASSERT_NE(text, nullptr);
        auto* label = QuickFixture::findNamed(text, "exactTextLabel");
        ASSERT_NE(label, nullptr);
        // As drawn: between the whole sizes around it, not rounded to either.
        const QString shown = label->property("text").toString().split('\n').first();
        // The label's font is larger than what is seen, and the item's scale brings it down, so
        // the drawn width is the product of both. Only the first line is measured, as the two-line
        // note would otherwise be taken as one run.
        const double drawn = QFontMetricsF(fontOf(label)).horizontalAdvance(shown) * label->scale();
        // For 9.5 the bounds are the widths at 9 and 10 pixels; the 0.1 margin makes a size
        // rounded either way fail.
        EXPECT_GT(drawn, widthAtPixels(fontOf(label), int(c.size), shown) + 0.1);
        EXPECT_LT(drawn, widthAtPixels(fontOf(label), int(c.size) + 1, shown) - 0.1);
        // One line at 9.5 gives 13.3, and two lines at 12.5 give 35.
        EXPECT_NEAR(text->implicitHeight(), c.lines * 1.4 * c.size, 0.01);
        EXPECT_NEAR(label->height() * label->scale(), c.lines * 1.4 * c.size, 0.01);
    }
}

TEST(SharedPiecesSizes, TopBarCutsThePageTitleBeforeTheWordmark) {
    QuickFixture fixture;
    auto* bar = fixture.create("TkAppBar { width: 500; title: \"Shopping basket overview\" }");
    ASSERT_NE(bar, nullptr);
    auto* wordmark = QuickFixture::findNamed(bar, "appBarWordmark");
    auto* title = QuickFixture::findNamed(bar, "appBarTitle");
    const auto truncated = [](QQuickItem* text) { return text->property("truncated").toBool(); };
    bool sawTitleCut = false, sawWordmarkCut = false;
    for (int width = 500; width >= 40; width -= 5) {
        SCOPED_TRACE(width);
        bar->setWidth(width);
        QCoreApplication::processEvents();  // let the layout place its items
        // A title squeezed to zero width counts as gone even if it is still marked visible; from
        // there on the wordmark may be cut.
        const bool titleShows = title->isVisible() && title->width() > 0;
        if (titleShows) {
            EXPECT_FALSE(truncated(wordmark)) << "the wordmark is cut while the title shows";
        }
        if (titleShows && truncated(title)) sawTitleCut = true;
        if (truncated(wordmark)) sawWordmarkCut = true;
    }
    // Both cuts must have happened somewhere between 500 and 40, otherwise the check inside the
    // loop could pass without being put to the test.
    EXPECT_TRUE(sawTitleCut);
    EXPECT_TRUE(sawWordmarkCut);
}

TEST(SharedPiecesSizes, PanelSpansTheWidthItIsGiven) {
    QuickFixture fixture;
    auto* root = fixture.create(R"(import QtQuick.Layouts
        Item {
            width: 300; height: 400
            Column { width: 300; Panel { objectName: "inColumn" } }
            ColumnLayout { y: 100; width: 300; Panel { objectName: "inLayout" } }
            Panel { objectName: "sized"; y: 200; width: 120 }
        })");
    ASSERT_NE(root, nullptr);
    // A ColumnLayout may size its children after they are created, so pending events are handled
    // before the widths are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(QuickFixture::findNamed(root, "inColumn")->width(), 300);
    EXPECT_EQ(QuickFixture::findNamed(root, "inLayout")->width(), 300);
    EXPECT_EQ(QuickFixture::findNamed(root, "sized")->width(), 120);
}

}  // namespace
}  // namespace tk
