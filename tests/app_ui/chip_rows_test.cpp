// SPDX-License-Identifier: MIT
// The Shop tab's chip rows: a long category list offers only the rows near the shown part,
// follows the scroll by inserting and removing rows, keeps the focused chip's row, and lays the
// chips out at the widths their labels take when drawn.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include "quick_fixture.h"
#include "ui/shell/shop_view.h"
#include "ui/shop/chip_row_list_model.h"

namespace tk {
namespace {

using test::QuickFixture;

Shop shopWithCategories(std::vector<std::string> categories) {
    Shop shop;
    shop.categories = std::move(categories);
    shop.tiers = {Tier{"bronze", "Bronze", 0, 0}};
    return shop;
}

std::vector<std::string> numberedCategories(int count) {
    std::vector<std::string> categories;
    for (int i = 0; i < count; ++i) categories.push_back("Category " + std::to_string(i));
    return categories;
}

QVariantList chipsOfRow(const ChipRowListModel& model, int row) {
    return model.index(row).data(ChipRowListModel::ChipsRole).toList();
}

double topOfRow(const ChipRowListModel& model, int row) {
    return model.index(row).data(ChipRowListModel::RowYRole).toDouble();
}

class ChipRows : public ::testing::Test {
protected:
    void measure(ShopView& shop, double width) {
        model.setShop(&shop);
        model.setWidth(width);
        model.setShownHeight(720);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.measured(); }, 60'000));
    }

    // Every offered row lies within the shown part and the margin built around it, but for
    // the first and the last row of all, which are always offered.
    void expectRowsNearTheShownPart() {
        const double pitch = model.chipHeight() + 8;
        const double lastTop = model.contentHeight() - model.chipHeight();
        ASSERT_GT(model.rowCount(), 0);
        EXPECT_LE(model.rowCount(), int((720 + 2 * 240) / pitch) + 4);
        EXPECT_EQ(topOfRow(model, 0), 0) << "the first row went";
        EXPECT_DOUBLE_EQ(topOfRow(model, model.rowCount() - 1), lastTop) << "the last row went";
        for (int row = 1; row < model.rowCount() - 1; ++row) {
            const double top = topOfRow(model, row);
            EXPECT_GE(top + pitch, model.shownTop() - 240) << row;
            EXPECT_LE(top, model.shownTop() + model.shownHeight() + 240) << row;
        }
    }

    QuickFixture fixture;  // a Gui application with the app's fonts
    ChipRowListModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ChipRows, TwentyThousandCategoriesOfferOnlyTheRowsNearTheView) {
    ShopView shop(shopWithCategories(numberedCategories(20'000)));
    ASSERT_NO_FATAL_FAILURE(measure(shop, 1232));
    EXPECT_EQ(model.chipCount(), 20'001);
    expectRowsNearTheShownPart();
    // All first, then the catalogue's list in order, each standing for its own text.
    const QVariantList first = chipsOfRow(model, 0);
    ASSERT_GE(first.size(), 2);
    EXPECT_EQ(first[0].toMap()["label"].toString(), "All");
    EXPECT_EQ(first[0].toMap()["id"].toString(), "all");
    EXPECT_EQ(first[1].toMap()["label"].toString(), "Category 0");
    EXPECT_EQ(first[1].toMap()["id"].toString(), "Category 0");
    // The whole list is laid out: the last chip has a row, and the area is as tall as its rows.
    const int lastRow = model.rowOfChip(20'000);
    ASSERT_GT(lastRow, 100);
    EXPECT_DOUBLE_EQ(model.contentHeight(), (lastRow + 1) * (model.chipHeight() + 8) - 8);

    // Far down the list: the rows there come and the others go, one by one, never all at once.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    for (double top = 0; top <= 30'000; top += 3'000) model.setShownTop(top);
    model.setShownTop(model.contentHeight() - 720);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_GT(inserted.count(), 0);
    expectRowsNearTheShownPart();
    const QVariantList last = chipsOfRow(model, model.rowCount() - 1);
    EXPECT_EQ(last.last().toMap()["label"].toString(), "Category 19999");
}

TEST_F(ChipRows, TheFocusedChipsRowStaysWhileScrolledAway) {
    ShopView shop(shopWithCategories(numberedCategories(2'000)));
    ASSERT_NO_FATAL_FAILURE(measure(shop, 600));
    const double pitch = model.chipHeight() + 8;
    const int focusedRow = model.rowOfChip(200);
    ASSERT_GT(focusedRow, 20);
    const double focusedTop = focusedRow * pitch;
    const auto offersFocusedRow = [&] {
        for (int row = 0; row < model.rowCount(); ++row)
            if (std::abs(topOfRow(model, row) - focusedTop) < 0.5) return true;
        return false;
    };
    model.setFocusedChip(200);
    QTest::qWait(0);  // a focus change is applied on the next turn of the event loop
    const double bottom = model.contentHeight() - 720;
    ASSERT_GT(bottom, 10'000);
    model.setShownTop(bottom);
    EXPECT_TRUE(offersFocusedRow()) << "the focused chip's row went";
    model.setFocusedChip(-1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !offersFocusedRow(); }, 1'000));
    expectRowsNearTheShownPart();
}

// The chips' widths and height are those their labels take in the chip's text item, so the
// rows wrap where a flow of drawn chips would.
TEST_F(ChipRows, ChipsTakeTheWidthOfTheirDrawnLabels) {
    const std::vector<std::string> labels = {"Grill Gear", "Coffee", "WAVAV", "ffi fl",
                                             "Kaffee ☕ & Tee", "Ωμέγα", "  spaced  "};
    ShopView shop(shopWithCategories(labels));
    ASSERT_NO_FATAL_FAILURE(measure(shop, 5'000));
    const QVariantList chips = chipsOfRow(model, 0);
    ASSERT_EQ(chips.size(), qsizetype(labels.size() + 1));
    for (const QVariant& chip : chips) {
        const QString label = chip.toMap()["label"].toString();
        SCOPED_TRACE(label.toStdString());
        QQuickItem* text = fixture.create(
            "ExactText { size: 13.5; weight: Font.ExtraBold; text: \"" + label.toUtf8() + "\" }");
        ASSERT_NE(text, nullptr);
        EXPECT_DOUBLE_EQ(chip.toMap()["width"].toDouble(), text->implicitWidth() + 2 * 14);
        EXPECT_DOUBLE_EQ(model.chipHeight(), text->implicitHeight() + 2 * 7);
    }
    // A label wider than the room is cut to it.
    model.setWidth(60);
    EXPECT_EQ(chipsOfRow(model, 1)[0].toMap()["label"].toString(), "Grill Gear");
    EXPECT_DOUBLE_EQ(chipsOfRow(model, 1)[0].toMap()["width"].toDouble(), 60);
}

}  // namespace
}  // namespace tk
