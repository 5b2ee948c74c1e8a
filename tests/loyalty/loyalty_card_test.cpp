// SPDX-License-Identifier: MIT
// The loyalty page in a real window at the device pixel ratio this process runs with
// (QT_SCALE_FACTOR): the barcode read back from the drawn pixels with ZXing-cpp, its bars
// crisp, of whole device pixels per module and centred, at window widths down to the
// narrowest; an empty card number; screenshots of the card at each tier and without a name;
// the tier ladder's rows kept across store changes.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QTest>

#include <ZXing/ReadBarcode.h>

#include "frames.h"
#include "loyalty_fixture.h"
#include "loyalty_page_view.h"
#include "quick_fixture.h"
#include "run_task.h"
#include "screenshot.h"
#include "ui/look/window_size.h"
#include "ui/shell/shop_scope.h"
#include "ui/shell/shop_view.h"

namespace tk {
namespace {

using test::QuickFixture;

// The window's pixels under `item`, in device pixels.
QRect deviceRect(QQuickItem* item, double ratio) {
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRect(QPoint(int(std::ceil(scene.left() * ratio)), int(std::ceil(scene.top() * ratio))),
                 QPoint(int(std::floor(scene.right() * ratio)) - 1,
                        int(std::floor(scene.bottom() * ratio)) - 1));
}

std::string decode(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    const ZXing::Result result =
        ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::Code128));
    if (!result.isValid()) return "<unreadable>";
    const ZXing::ByteArray& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}

// The colours of the gradient stops drawn inside `card`, in the order of their positions.
std::vector<QRgb> gradientStops(QQuickItem* card) {
    std::vector<std::pair<double, QRgb>> stops;
    QQuickItem* shape =
        QuickFixture::find(card, [](QQuickItem* item) { return item->inherits("QQuickShape"); });
    if (!shape) return {};
    for (QObject* stop : shape->findChildren<QObject*>()) {
        if (stop->inherits("QQuickGradientStop"))
            stops.emplace_back(stop->property("position").toDouble(),
                               stop->property("color").value<QColor>().rgba());
    }
    std::sort(stops.begin(), stops.end());
    std::vector<QRgb> colours;
    for (const auto& stop : stops) colours.push_back(stop.second);
    return colours;
}

class LoyaltyCard : public ::testing::Test {
protected:
    void SetUp() override {
        // Importing the module registers its types with the engine.
        ASSERT_NE(_fixture.create("Item {}"), nullptr);
        _scope = _fixture.engine().singletonInstance<ShopScope*>(
            qmlTypeId("TovoKesta", 1, 0, "ShopScope"));
        ASSERT_NE(_scope, nullptr);
        _scope->setShop(&_shop);
    }

    // Shows the page for `member` in a window `width` logical pixels wide.
    QQuickItem* showPage(const test::SeededMember& member, int width = 420) {
        _store = test::loadedStore(_folder, member);
        _scope->setStore(_store.get());
        _fixture.window().resize(width, 900);
        if (!_page) _page = _fixture.create("LoyaltyPage { anchors.fill: parent }");
        // The new size comes back from the window system, late on a busy machine. What is
        // drawn is read from settled grabs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return _page && _page->width() == width; }, 10'000))
            << "the page never became " << width << " wide";
        return _page;
    }

    test::LoyaltyPageView loyalty() const { return test::LoyaltyPageView(_page); }

    double ratio() { return _fixture.window().effectiveDevicePixelRatio(); }

    void saveScreenshot(const QString& name) {
        test::saveScreenshot(_fixture.window(), name + "@" + QString::number(ratio()) + "x");
    }

    QuickFixture _fixture;
    test::TempDir _folder;
    ShopView _shop{test::tierShop()};
    std::optional<ShopView> _otherShop;  // a catalogue of a test's own, shown instead of _shop
    ShopScope* _scope = nullptr;
    std::unique_ptr<ShopStore> _store;
    QQuickItem* _page = nullptr;
};

TEST_F(LoyaltyCard, RunsAtTheRequestedDevicePixelRatio) {
    const QByteArray requested = qgetenv("QT_SCALE_FACTOR");
    if (requested.isEmpty()) GTEST_SKIP() << "QT_SCALE_FACTOR is not set";
    EXPECT_DOUBLE_EQ(ratio(), requested.toDouble());
}

TEST_F(LoyaltyCard, BarcodeReadsBackAsTheStoredCardNumber) {
    const struct {
        const char* card;
        int width;
    } cases[] = {{"004217913358", 420},
                 {"123456789012", 420},
                 {"987654321098", 1280},
                 {"000000000007", kMinimumWindowWidth}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " at width " + std::to_string(c.width));
        showPage({"Ann", c.card, {120}}, c.width);
        auto* panel = loyalty().barcodePanel();
        auto* barcode = loyalty().barcode();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(barcode, nullptr);
        // Start C, 6 data, check, stop.
        EXPECT_EQ(test::LoyaltyPageView::barcodeModules(barcode), 101);
        EXPECT_EQ(loyalty().barcodeText()->property("text").toString(), c.card);

        const QImage frame = test::settledGrab(_fixture.window());
        ASSERT_FALSE(frame.isNull()) << "the page never stopped changing";
        EXPECT_EQ(decode(frame.copy(deviceRect(panel, ratio()))), c.card);

        // Only pure black and pure white under the bars (nothing blurred), and the symbol
        // centred in the item.
        const QRect bars = deviceRect(barcode, ratio());
        const QImage grey = frame.copy(bars).convertToFormat(QImage::Format_Grayscale8);
        int otherShades = 0, firstDark = grey.width(), lastDark = -1;
        for (int y = 0; y < grey.height(); ++y) {
            const uchar* line = grey.constScanLine(y);
            for (int x = 0; x < grey.width(); ++x) {
                if (line[x] != 0 && line[x] != 255) ++otherShades;
                if (line[x] == 0) {
                    firstDark = std::min(firstDark, x);
                    lastDark = std::max(lastDark, x);
                }
            }
        }
        EXPECT_EQ(otherShades, 0);
        ASSERT_GE(lastDark, firstDark);
        EXPECT_LE(std::abs(firstDark - (grey.width() - 1 - lastDark)), 2);
        // 101 modules of the same whole number of device pixels, at least one each.
        const int symbolPixels = lastDark - firstDark + 1;
        EXPECT_GE(symbolPixels, 101);
        EXPECT_EQ(symbolPixels % 101, 0);
        EXPECT_GT(symbolPixels + 101, bars.width()) << "a wider module would have fitted";
    }
}

TEST_F(LoyaltyCard, EmptyCardNumberLeavesTheBarcodePanelBlank) {
    showPage({"Ann", "", {120}});
    auto* barcode = loyalty().barcode();
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(test::LoyaltyPageView::barcodeModules(barcode), 0);
    const QImage frame = test::settledGrab(_fixture.window());
    ASSERT_FALSE(frame.isNull()) << "the page never stopped changing";
    const QImage panel =
        frame.copy(deviceRect(barcode, ratio())).convertToFormat(QImage::Format_Grayscale8);
    int dark = 0;
    for (int y = 0; y < panel.height(); ++y)
        for (int x = 0; x < panel.width(); ++x) dark += panel.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(dark, 0);
    EXPECT_EQ(loyalty().memberName()->property("text").toString(), "ANN");
    saveScreenshot("loyalty-empty-card");
}

TEST_F(LoyaltyCard, ScreenshotsAtEachTierAndWithoutAName) {
    const struct {
        const char* name;
        const char* file;
        std::int64_t points;
        const char* pill;
        double progress;
        QRgb gradientStart, gradientEnd;  // the card's top-left and bottom-right colours
    } cases[] = {
        {"Ann Example", "loyalty-bronze", 120, "BRONZE", 0.24, 0xFFB87333, 0xFF8C5A2B},
        {"Ann Example", "loyalty-silver", 620, "SILVER", 0.12, 0xFF9AA3AC, 0xFF6E767E},
        {"Ann Example", "loyalty-gold", 1600, "GOLD", 1.0, 0xFFD9A520, 0xFFB07C0C},
        {"", "loyalty-unnamed", 0, "BRONZE", 0.0, 0xFFB87333, 0xFF8C5A2B},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        showPage({c.name, "004217913358", {c.points}});
        const test::LoyaltyPageView page = loyalty();
        EXPECT_EQ(page.tierPillText()->property("text").toString(), c.pill);
        EXPECT_EQ(page.cardNumber()->property("text").toString(), "0042 1791 3358");
        EXPECT_EQ(page.memberPoints()->property("text").toString(),
                  QString::number(c.points) + " pts");
        if (!*c.name) {
            EXPECT_EQ(page.memberName()->property("text").toString(), "UNNAMED TOVO");
        }
        EXPECT_NEAR(page.progressFill()->width() / page.progressTrack()->width(), c.progress,
                    1e-9);
        EXPECT_EQ(gradientStops(page.card()),
                  (std::vector<QRgb>{c.gradientStart, c.gradientEnd}));
        saveScreenshot(c.file);
    }
}

// The tier ladder's rows are made once: a store change keeps the very same row items, and a
// new tier only moves the mark between them.
TEST_F(LoyaltyCard, StoreChangesKeepTheTierRowsAndMoveTheMark) {
    showPage({"Ann Example", "004217913358", {620}});
    QQuickItem* ladder = loyalty().body();
    ASSERT_NE(ladder, nullptr);
    const auto rowAt = [&](int index) {
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(ladder, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row),
                                  Q_ARG(int, index));
        return row;
    };
    // The rows in view are built at the list's next layout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowAt(2) != nullptr; }, 5'000));
    std::vector<QPointer<QQuickItem>> rows;
    for (int index = 0; index < 3; ++index) {
        rows.emplace_back(rowAt(index));
        ASSERT_FALSE(rows.back().isNull()) << "row " << index << " is not built";
    }
    const auto nameOf = [&](QQuickItem* row) { return loyalty().tierNameOf(row); };
    ASSERT_EQ(nameOf(rows[1]), QString::fromUtf8("Silver · you"));

    test::runTask(_store->saveProfile("Bo", ""));
    QTest::qWait(50);  // a replaced row would be gone by now
    EXPECT_EQ(loyalty().memberName()->property("text").toString(), "BO");
    test::runTask(_store->reset());
    QTest::qWait(50);
    EXPECT_EQ(loyalty().tierPillText()->property("text").toString(), "BRONZE");
    for (int index = 0; index < 3; ++index) {
        ASSERT_FALSE(rows[size_t(index)].isNull()) << "row " << index << " was made again";
        EXPECT_EQ(rowAt(index), rows[size_t(index)].data()) << index;
    }
    EXPECT_EQ(nameOf(rows[0]), QString::fromUtf8("Bronze · you"));
    EXPECT_EQ(nameOf(rows[1]), "Silver");
    EXPECT_EQ(rows[0]->property("color").value<QColor>(), _fixture.themeColour("cream"));
    EXPECT_EQ(rows[1]->property("color").value<QColor>(), _fixture.themeColour("white"));
}

// However many tiers a catalogue has, the ladder builds only the rows near the view: the first
// ones at the top of the page, the last ones once the page is scrolled to its end.
TEST_F(LoyaltyCard, TheLadderOfTwentyThousandTiersBuildsOnlyTheRowsNearTheView) {
    std::vector<Tier> tiers;
    for (int i = 0; i < 20'000; ++i)
        tiers.push_back({"t" + std::to_string(i), "Tier " + std::to_string(i), i * 10, 1});
    _otherShop.emplace(test::shopWithTiers(std::move(tiers)));
    _scope->setShop(&*_otherShop);
    showPage({"Ann Example", "004217913358", {}});
    QQuickItem* list = loyalty().body();
    ASSERT_NE(list, nullptr);
    // The names of the tier rows built and shown anywhere on the page.
    const auto builtRows = [&] { return loyalty().shownTierNames(); };
    // A 900-pixel window shows the card, the note, the panel and a few rows below them, built
    // at the list's next layout.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !builtRows().isEmpty(); }, 5'000));
    const QStringList top = builtRows();
    EXPECT_TRUE(top.contains(QString::fromUtf8("Tier 0 · you"))) << top.join(", ").toStdString();
    EXPECT_LE(top.size(), 40);

    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    EXPECT_TRUE(QTest::qWaitFor([&] { return builtRows().contains("Tier 19999"); }, 5'000))
        << builtRows().join(", ").toStdString();
    EXPECT_LE(builtRows().size(), 40);
}

// The texts above the ladder wrap at the page's width, so the header grows when the window
// narrows: a page shown from its top still shows the card's top, while a page scrolled down
// the ladder keeps its rows where they were.
TEST_F(LoyaltyCard, ANarrowerWindowKeepsWhatThePageShows) {
    std::vector<Tier> tiers;
    for (int i = 0; i < 40; ++i)
        tiers.push_back({"t" + std::to_string(i), "Tier " + std::to_string(i), i * 10, 1});
    _otherShop.emplace(test::shopWithTiers(std::move(tiers)));
    _scope->setShop(&*_otherShop);
    QQuickItem* page = showPage({"Ann Example", "004217913358", {}}, 1000);
    QQuickItem* list = loyalty().body();
    ASSERT_NE(list, nullptr);
    const auto sceneY = [](QQuickItem* item) { return item->mapToScene(QPointF(0, 0)).y(); };
    const qreal listTop = sceneY(list);
    EXPECT_DOUBLE_EQ(sceneY(loyalty().card()) - listTop, 16);
    const qreal wideHeader = list->property("headerItem").value<QQuickItem*>()->height();
    const auto resizeTo = [&](int width) {
        _fixture.window().resize(width, 900);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->width() == width; }, 10'000));
    };

    ASSERT_NO_FATAL_FAILURE(resizeTo(kMinimumWindowWidth));
    QQuickItem* header = list->property("headerItem").value<QQuickItem*>();
    EXPECT_GT(header->height(), wideHeader) << "the texts did not wrap at the narrowest width";
    EXPECT_TRUE(QTest::qWaitFor([&] { return sceneY(loyalty().card()) - listTop == 16; }, 2'000))
        << "the card's top is at " << sceneY(loyalty().card()) - listTop;

    // Scrolled down to the 20th row, then wide again: that row stays where it was.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 20),
                              Q_ARG(int, 1 /* ListView.Beginning */));
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 20));
    ASSERT_NE(row, nullptr);
    const qreal rowY = sceneY(row);
    ASSERT_NO_FATAL_FAILURE(resizeTo(1000));
    EXPECT_LT(header->height(), wideHeader + 0.5);
    // A frame drawn after the resize: the page's reaction to the header's change has run.
    ASSERT_TRUE(test::awaitFrame(_fixture.window(), std::chrono::seconds(10)));
    EXPECT_DOUBLE_EQ(sceneY(row), rowY);
}

}  // namespace
}  // namespace tk

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
