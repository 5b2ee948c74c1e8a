// SPDX-License-Identifier: MIT
// Browsing end to end: the real application library in the real UI engine under Xvfb against
// the local HTTPS catalogue server, driven by mouse and by keyboard: quick add, opening a
// product, adding a quantity, keeping the category and the scroll position across tabs, the
// lazily built grid of a 10,000-product catalogue and chips of 20,000 categories, and
// screenshots of the pages.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

#include "catalog_server_control.h"
#include "main_frame_view.h"
#include "product_page_view.h"
#include "screenshot.h"
#include "shop_page_view.h"
#include "shop_window.h"

namespace tk::e2e {
namespace {

using Json = nlohmann::ordered_json;

const QString kCatalogDir = QStringLiteral(TOVOKESTA_SOURCE_DIR "/catalog/data");

Json readJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return Json::parse(file.readAll().toStdString());
}

// Every text a button shows from now on, with the moment it changed (ms on one clock).
// Records a button's texts as they change. From the first change on, it also records the
// moments `marks` later as events "<n> ms" among the texts: timers of one thread fire in the
// order of their deadlines however late a loaded machine runs them all, so where a change falls
// among the marks bounds its time from the first change on both sides, without a wall-clock
// margin.
class TextTimeline : public QObject {
    Q_OBJECT

public:
    TextTimeline(QQuickItem* button, QList<int> marks) : _button(button), _marks(std::move(marks)) {
        _clock.start();
        connect(button, SIGNAL(textChanged()), this, SLOT(_changed()));
    }
    qint64 now() const { return _clock.elapsed(); }
    QStringList texts() const { return _texts; }
    QStringList events() const { return _events; }
    qint64 at(int change) const { return _times.value(change, -1); }

private slots:
    void _changed() {
        if (_texts.isEmpty()) {
            for (int mark : _marks) {
                QTimer::singleShot(mark, Qt::PreciseTimer, this, [this, mark] {
                    _events.append(QString::number(mark) + QStringLiteral(" ms"));
                });
            }
        }
        _times.append(_clock.elapsed());
        _texts.append(_button->property("text").toString());
        _events.append(_texts.last());
    }

private:
    QElapsedTimer _clock;
    QQuickItem* _button;
    QList<int> _marks;
    QStringList _texts;
    QStringList _events;
    QList<qint64> _times;
};

class Browse : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        QDir root(_dir.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("runtime")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("docs")));
        QFile::setPermissions(
            root.filePath(QStringLiteral("runtime")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", root.filePath(QStringLiteral("runtime")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toLocal8Bit());
        _products = readJson(kCatalogDir + "/products.json");
        _config = readJson(kCatalogDir + "/config.json");
    }

    void TearDown() override { _shop.reset(); }

    // Serves _products and _config, opens the shop and waits for the main frame.
    void openShop() {
        QDir root(_dir.path());
        for (const auto& [name, json] :
             {std::pair{"products.json", &_products}, std::pair{"config.json", &_config}}) {
            QFile file(root.filePath(QStringLiteral("docs/") + name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(json->dump()));
        }
        _server = std::make_unique<CatalogServerControl>(root.filePath(QStringLiteral("server")),
                                                         root.filePath(QStringLiteral("docs")));
        ASSERT_NO_THROW(_server->start());
        qputenv("TOVOKESTA_CATALOG_URL", _server->baseUrl().toUtf8());
        qputenv("TOVOKESTA_CATALOG_CA", _server->caFile().toLocal8Bit());
        try {
            _shop = std::make_unique<ShopWindow>();
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
        ASSERT_TRUE(await([&] { return _shop->screen() == Screen::MainFrame; }));
        _shop->quickWindow()->requestActivate();
        ASSERT_TRUE(await([&] { return _shop->quickWindow()->isActive(); }));
    }

    // The shop's pages in its window.
    test::MainFrameView frame() const { return test::MainFrameView(content()); }
    test::ShopPageView shopPage() const { return test::ShopPageView(content()); }
    test::ProductPageView productPage() const { return test::ProductPageView(content()); }
    QQuickItem* content() const { return _shop->quickWindow()->contentItem(); }

    QQuickItem* chip(const QString& label) const { return shopPage().shownChip(label); }

    // The count the Cart badge shows.
    qint64 cartCount() const { return frame().cartBadgeText().toLongLong(); }

    // Pages on the stack once it has stopped moving.
    int pageDepth() const { return frame().stackBusy() ? -1 : frame().stackDepth(); }
    // Whether the product page shows, done with its push.
    bool productShown() const { return pageDepth() == 2 && productPage().body(); }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(_shop->quickWindow(), Qt::Key(key), modifiers);
    }

    QQuickItem* focused() const { return _shop->quickWindow()->activeFocusItem(); }

    // Presses Tab until the focused item satisfies `match`; false after 80 presses.
    bool tabTo(const std::function<bool(QQuickItem*)>& match) const {
        for (int i = 0; i < 80; ++i) {
            key(Qt::Key_Tab);
            if (focused() && match(focused())) return true;
        }
        return false;
    }

    void screenshot(const QString& name) const {
        test::saveScreenshot(*_shop->quickWindow(), name);
    }

    QTemporaryDir _dir;
    Json _products;
    Json _config;
    std::unique_ptr<CatalogServerControl> _server;
    std::unique_ptr<ShopWindow> _shop;
};

// Whether an item is the chip reading `label`.
std::function<bool(QQuickItem*)> chipLabelled(const char* label) {
    return [label](QQuickItem* item) {
        return test::ShopPageView::isChip(item) &&
               test::ShopPageView::chipLabel(item) == QLatin1String(label);
    };
}

// The sample catalogue's first product and its category.
const QString kFirst = QStringLiteral("Ember Kettle Grill");

TEST_F(Browse, QuickAddThreeTimesAddsThreeAndTheLabelReturnsAfterTheFirstTap) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    QQuickItem* card = shopPage().card(kFirst);
    ASSERT_NE(card, nullptr);
    QQuickItem* add = shopPage().quickAddOf(card);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->property("text").toString(), "+ Cart");
    // 900 ms after the first tap: after the 800 ms mark (not at once), before the 980 ms one
    // (not after the 1 second of the product page's confirmation, nor 900 ms after the later
    // taps, which come 120 ms on).
    TextTimeline label(add, {800, 980});

    _shop->click(add);
    ASSERT_EQ(label.texts(), QStringList{QString::fromUtf8("✓ Added")});
    const qint64 pressed = label.at(0);
    // Two more taps a while after the first, while its confirmation still shows: a timer that
    // they restarted would end at least kLaterTaps + 900 ms after the first tap, past the
    // 980 ms mark.
    constexpr qint64 kLaterTaps = 120;
    ASSERT_TRUE(await([&] { return label.now() - pressed >= kLaterTaps; }, 1'000));
    _shop->clickAgain(add);
    _shop->clickAgain(add);
    const qint64 laterTaps = label.now();
    ASSERT_EQ(label.texts().size(), 1) << "the later taps came " << laterTaps - pressed
                                       << " ms after the first, once the confirmation had ended";
    EXPECT_EQ(cartCount(), 3);
    EXPECT_EQ(pageDepth(), 1) << "the add button opened the product page";

    ASSERT_TRUE(await([&] { return label.events().contains(QStringLiteral("980 ms")); }, 3'000));
    EXPECT_EQ(label.events().join(QStringLiteral(", ")).toStdString(),
              "✓ Added, 800 ms, + Cart, 980 ms")
        << "the label changed back " << label.at(1) - pressed << " ms after the tap";
    // The later taps' own timers end by laterTaps + 900 ms; once they are due, the label has
    // changed no more.
    EXPECT_TRUE(await([&] { return label.now() - laterTaps >= 900 + 200; }, 3'000));
    EXPECT_EQ(label.texts(), QStringList({QString::fromUtf8("✓ Added"), QStringLiteral("+ Cart")}));
    EXPECT_EQ(cartCount(), 3);
}

TEST_F(Browse, ATileOpensItsPageWhereQuantityThreeAddsThree) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    QQuickItem* card = shopPage().card(kFirst);
    ASSERT_NE(card, nullptr);
    _shop->click(shopPage().nameOf(card));
    ASSERT_TRUE(await([&] { return productShown(); }));
    EXPECT_EQ(cartCount(), 0) << "a tap on the tile added to the cart";
    const test::ProductPageView product = productPage();
    EXPECT_EQ(product.title()->property("text").toString(), kFirst);
    ASSERT_NE(product.stepper(), nullptr);
    QQuickItem* minus = product.minus();
    EXPECT_FALSE(minus->isEnabled());
    _shop->click(product.plus());
    _shop->click(product.plus());
    EXPECT_EQ(product.quantity()->property("text").toString(), "3");
    QQuickItem* add = product.addToCart();
    _shop->click(add);
    EXPECT_EQ(cartCount(), 3);
    EXPECT_EQ(add->property("text").toString(), QString::fromUtf8("✓ Added to cart"));
    EXPECT_TRUE(await(
        [&] { return add->property("text").toString() == QString::fromUtf8("Add to cart 🛒"); },
        3000));
    ASSERT_NE(product.relatedHeading(), nullptr);
    EXPECT_EQ(product.relatedHeading()->property("text").toString(), "More from Grill Gear");

    _shop->click(frame().backButton());
    EXPECT_TRUE(await([&] { return pageDepth() == 1; }));
}

TEST_F(Browse, TilesShareOneLayoutWithOrWithoutABadge) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    const test::ShopPageView shop = shopPage();
    QQuickItem* grid = shop.grid();
    QQuickItem* badged = shop.card(QStringLiteral("Cast-Iron Skillet"));
    QQuickItem* plain = shop.card(QStringLiteral("Smoke Chip Sampler"));
    ASSERT_TRUE(badged && plain);
    for (QQuickItem* tile : {badged, plain}) {
        EXPECT_EQ(tile->height(), 252);
        // Two columns 12 apart inside the page's 16-wide margins.
        EXPECT_NEAR(tile->width(), (grid->width() - 2 * 16 - 12) / 2, 1.0);
        EXPECT_EQ(shop.badgeLineOf(tile)->height(), 16);
    }
    EXPECT_EQ(shop.nameOf(badged)->y(), shop.nameOf(plain)->y());
}

TEST_F(Browse, ShopCartShopKeepsTheCategoryAndTheScrollPosition) {
    // Enough products in one category to scroll.
    for (int i = 0; i < 20; ++i)
        _products.push_back({{"slug", "mug-" + std::to_string(i)},
                             {"name", "Mug " + std::to_string(i)},
                             {"category", "Coffee"},
                             {"price", 9.5}});
    ASSERT_NO_FATAL_FAILURE(openShop());
    _shop->click(chip(QStringLiteral("Coffee")));
    const test::ShopPageView shop = shopPage();
    QQuickItem* grid = shop.grid();
    ASSERT_TRUE(await([&] { return shop.productCount() == 24; }));
    grid->setProperty("contentY", 900);
    const qreal scrolled = grid->property("contentY").toReal();

    _shop->click(frame().tabButton(test::MainFrameView::Cart));
    ASSERT_TRUE(await([&] { return frame().tabPage(test::MainFrameView::Cart) != nullptr; }));
    _shop->click(frame().tabButton(test::MainFrameView::Shop));
    ASSERT_TRUE(await([&] { return frame().tabPage(test::MainFrameView::Shop) != nullptr; }));
    grid = shop.grid();
    EXPECT_EQ(shop.productCount(), 24);
    EXPECT_EQ(grid->property("contentY").toReal(), scrolled);
    // Back up where the chips are built again: Coffee still chosen.
    grid->setProperty("contentY", grid->property("originY"));
    ASSERT_TRUE(await([&] { return chip(QStringLiteral("Coffee")) != nullptr; }));
    EXPECT_TRUE(test::ShopPageView::chipSelected(chip(QStringLiteral("Coffee"))));
    EXPECT_FALSE(test::ShopPageView::chipSelected(chip(QStringLiteral("All"))));
}

TEST_F(Browse, EverythingFromTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    // A chip: Space chooses it.
    ASSERT_TRUE(tabTo(chipLabelled("Coffee")));
    key(Qt::Key_Space);
    ASSERT_TRUE(await([&] { return shopPage().productCount() == 4; }));
    // A tile's add button: Space adds one.
    ASSERT_TRUE(tabTo(&test::ShopPageView::isQuickAdd));
    key(Qt::Key_Space);
    EXPECT_EQ(cartCount(), 1);
    EXPECT_EQ(pageDepth(), 1);
    // A tile: Enter opens its page.
    ASSERT_TRUE(tabTo(&test::ShopPageView::isProductCard));
    key(Qt::Key_Return);
    ASSERT_TRUE(await([&] { return productShown(); }));
    // The stepper's plus twice, then the add button: three more.
    ASSERT_TRUE(tabTo(&test::ProductPageView::isPlus));
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    ASSERT_TRUE(tabTo(&test::ProductPageView::isAddToCart));
    key(Qt::Key_Return);
    EXPECT_EQ(cartCount(), 4);
    // Alt+Left closes the page, and so does Escape.
    key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(await([&] { return pageDepth() == 1; }));
    ASSERT_TRUE(tabTo(&test::ShopPageView::isProductCard));
    key(Qt::Key_Return);
    ASSERT_TRUE(await([&] { return productShown(); }));
    key(Qt::Key_Escape);
    EXPECT_TRUE(await([&] { return pageDepth() == 1; }));
}

TEST_F(Browse, TheGridOfTenThousandProductsBuildsOnlyTheTilesNearTheView) {
    _products = Json::array();
    for (int i = 0; i < 10'000; ++i)
        _products.push_back({{"slug", "p" + std::to_string(i)},
                             {"name", "Product " + std::to_string(i)},
                             {"category", i % 2 ? "Coffee" : "Flannel"},
                             {"price", 1.0 + i}});
    ASSERT_NO_FATAL_FAILURE(openShop());
    QQuickItem* grid = shopPage().grid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(shopPage().productCount(), 10'000);
    const auto tilesBuilt = [&] {
        int tiles = 0;
        const auto* content = grid->property("contentItem").value<QQuickItem*>();
        for (QQuickItem* cell : content->childItems())
            if (cell->isVisible() && cell->property("product").isValid()) ++tiles;
        return tiles;
    };
    // A 1280 x 720 window shows about three rows of two tiles, more with the cache buffer.
    EXPECT_GT(tilesBuilt(), 0);
    EXPECT_LE(tilesBuilt(), 20);
    grid->setProperty("contentY", 264 * 2500);
    EXPECT_TRUE(await([&] { return shopPage().card(QStringLiteral("Product 5002")) != nullptr; },
                      5'000)) << "contentY " << grid->property("contentY").toReal() << ", originY "
               << grid->property("originY").toReal();
    EXPECT_LE(tilesBuilt(), 20);
}

// The chips of 20,000 categories: only the rows near the view are built, wherever the page is
// scrolled, and Tab walks on through the chips, the page following the focus.
TEST_F(Browse, TheChipsOfTwentyThousandCategoriesBuildOnlyTheRowsNearTheView) {
    Json categories = Json::array();
    for (int i = 0; i < 20'000; ++i) categories.push_back("Category " + std::to_string(i));
    _config["categories"] = categories;
    ASSERT_NO_FATAL_FAILURE(openShop());
    const test::ShopPageView shop = shopPage();
    QQuickItem* grid = shop.grid();
    QQuickItem* area = shop.chipArea();
    ASSERT_TRUE(grid && area);
    const QRectF view = grid->mapRectToScene(QRectF(0, 0, grid->width(), grid->height()));
    // The built chips: each near the view (within the rows built around it), but for those of
    // the first and the last row, where Tab enters the chips; their labels.
    const auto builtChips = [&] {
        QStringList labels;
        _shop->findVisible([&](QQuickItem* item) {
            if (test::ShopPageView::isChip(item) && area->isAncestorOf(item)) {
                const QRectF inArea = item->mapRectToItem(area, QRectF(0, 0, item->width(), item->height()));
                const bool endRow = inArea.top() < 0.5 || inArea.bottom() > area->height() - 0.5;
                const QRectF at = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                if (!endRow) {
                    EXPECT_GT(at.bottom(), view.top() - 300) << at.top();
                    EXPECT_LT(at.top(), view.bottom() + 300) << at.top();
                }
                labels << test::ShopPageView::chipLabel(item);
            }
            return false;
        });
        return labels;
    };
    // Once the labels are all measured (a slice at a time), at the top of the page: a 1280 x 720
    // window shows about twenty rows of eight chips.
    ASSERT_NE(shop.chipRows(), nullptr);
    ASSERT_TRUE(await([&] { return shop.chipsMeasured(); }, 90'000));
    grid->setProperty("contentY", grid->property("originY"));
    ASSERT_TRUE(await([&] { return chip(QStringLiteral("Category 0")) != nullptr; }));
    screenshot(QStringLiteral("shop-20000-categories"));
    EXPECT_TRUE(builtChips().contains(QStringLiteral("All")));
    EXPECT_LE(builtChips().size(), 400);

    // Halfway down the chips.
    auto* content = grid->property("contentItem").value<QQuickItem*>();
    const qreal areaTop = area->mapToItem(content, QPointF(0, 0)).y();
    grid->setProperty("contentY", areaTop + area->height() / 2);
    ASSERT_TRUE(await([&] { return chip(QStringLiteral("Category 10000")) != nullptr; }));
    const QStringList middle = builtChips();
    EXPECT_FALSE(middle.isEmpty());
    EXPECT_LE(middle.size(), 400);
    EXPECT_TRUE(middle.contains(QStringLiteral("Category 10000"))) << middle.first().toStdString();

    // Back at the top, Tab from All reaches the 60th category, scrolled into view.
    grid->setProperty("contentY", grid->property("originY").toReal());
    ASSERT_TRUE(await([&] { return chip(QStringLiteral("Category 0")) != nullptr; }));
    ASSERT_TRUE(tabTo(chipLabelled("All")));
    for (int i = 0; i < 60; ++i) key(Qt::Key_Tab);
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(test::ShopPageView::chipLabel(focused()), QStringLiteral("Category 59"));
    const QRectF at =
        focused()->mapRectToScene(QRectF(0, 0, focused()->width(), focused()->height()));
    EXPECT_TRUE(view.contains(at)) << "the focused chip is out of view";
    EXPECT_LE(builtChips().size(), 400);
}

TEST_F(Browse, Screenshots) {
    // A product alone in its category has no related products.
    _config["categories"].push_back("Gift Cards");
    _products.push_back({{"slug", "gift-card"},
                         {"name", "Gift Card"},
                         {"category", "Gift Cards"},
                         {"emoji", "🎁"},
                         {"blurb", "Any amount, for anyone."},
                         {"price", 25.0}});
    ASSERT_NO_FATAL_FAILURE(openShop());
    screenshot(QStringLiteral("shop-all"));
    _shop->click(chip(QStringLiteral("Coffee")));
    ASSERT_TRUE(await(
        [&] { return test::ShopPageView::chipSelected(chip(QStringLiteral("Coffee"))); }));
    screenshot(QStringLiteral("shop-coffee"));
    _shop->click(shopPage().nameOf(shopPage().card(QStringLiteral("Lakeside Dark Roast"))));
    ASSERT_TRUE(await([&] { return productShown(); }));
    screenshot(QStringLiteral("product-with-related"));
    _shop->click(frame().backButton());
    ASSERT_TRUE(await([&] { return pageDepth() == 1; }));
    _shop->click(chip(QStringLiteral("Gift Cards")));
    ASSERT_TRUE(await([&] { return shopPage().productCount() == 1; }));
    _shop->click(shopPage().nameOf(shopPage().card(QStringLiteral("Gift Card"))));
    ASSERT_TRUE(await([&] { return productShown(); }));
    EXPECT_EQ(productPage().relatedHeading(), nullptr);
    screenshot(QStringLiteral("product-without-related"));
}

}  // namespace
}  // namespace tk::e2e

#include "browse_test.moc"
