// SPDX-License-Identifier: MIT
// Browsing end to end: the real application library in the real UI engine under Xvfb against
// the local HTTPS catalogue server, driven by mouse and by keyboard: quick add, opening a
// product, adding a quantity, keeping the category and the scroll position across tabs, the
// lazily built grid of a 10,000-product catalogue and chips of 20,000 categories, and
// screenshots of the pages.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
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
#include "screenshot.h"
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
        // Kept: the bar is hidden while a page is pushed over the frame.
        _navigationBar = named(QStringLiteral("navigationBar"));
    }

    QQuickItem* named(const QString& name) const { return _shop->visibleNamed(name); }

    // The first visible item of `objectName` whose `property` reads `value`.
    QQuickItem* namedWith(const QString& objectName, const char* property,
                          const QString& value) const {
        return _shop->findVisible([&](QQuickItem* item) {
            return item->objectName() == objectName && item->property(property).toString() == value;
        });
    }

    QQuickItem* chip(const QString& label) const {
        return namedWith(QStringLiteral("chip"), "label", label);
    }

    QQuickItem* inside(QQuickItem* parent, const QString& objectName) const {
        return _shop->findVisible([&](QQuickItem* item) {
            return parent->isAncestorOf(item) && item->objectName() == objectName;
        });
    }

    // The first tile of the shown grid whose name text reads `name`.
    QQuickItem* tileNamed(const QString& name) const {
        QQuickItem* label = namedWith(QStringLiteral("productName"), "text", name);
        for (QQuickItem* item = label; item; item = item->parentItem())
            if (item->objectName() == QStringLiteral("productCard")) return item;
        return nullptr;
    }

    // The count the Cart badge shows.
    qint64 cartCount() const {
        return _navigationBar->property("cartBadgeText").toString().toLongLong();
    }

    // Pages on the stack once it has stopped moving.
    int pageDepth() const {
        QQuickItem* pages = named(QStringLiteral("pages"));
        return pages->property("busy").toBool() ? -1 : pages->property("depth").toInt();
    }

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
    QPointer<QQuickItem> _navigationBar;
};

// The sample catalogue's first product and its category.
const QString kFirst = QStringLiteral("Ember Kettle Grill");

TEST_F(Browse, QuickAddThreeTimesAddsThreeAndTheLabelReturnsAfterTheFirstTap) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    QQuickItem* card = tileNamed(kFirst);
    ASSERT_NE(card, nullptr);
    QQuickItem* add = inside(card, QStringLiteral("addButton"));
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
    QQuickItem* card = tileNamed(kFirst);
    ASSERT_NE(card, nullptr);
    _shop->click(inside(card, QStringLiteral("productName")));
    ASSERT_TRUE(await([&] { return pageDepth() == 2 && named("productScroll"); }));
    EXPECT_EQ(cartCount(), 0) << "a tap on the tile added to the cart";
    EXPECT_EQ(named("pageTitle")->property("text").toString(), kFirst);
    QQuickItem* stepper = named("qtyStepper");
    QQuickItem* minus = inside(stepper, QStringLiteral("minus"));
    EXPECT_FALSE(minus->isEnabled());
    _shop->click(inside(stepper, QStringLiteral("plus")));
    _shop->click(inside(stepper, QStringLiteral("plus")));
    EXPECT_EQ(inside(stepper, QStringLiteral("qty"))->property("text").toString(), "3");
    QQuickItem* add = named("addToCart");
    _shop->click(add);
    EXPECT_EQ(cartCount(), 3);
    EXPECT_EQ(add->property("text").toString(), QString::fromUtf8("✓ Added to cart"));
    EXPECT_TRUE(await(
        [&] { return add->property("text").toString() == QString::fromUtf8("Add to cart 🛒"); },
        3000));
    EXPECT_EQ(named("relatedHeading")->property("text").toString(), "More from Grill Gear");

    _shop->click(named("backButton"));
    EXPECT_TRUE(await([&] { return pageDepth() == 1; }));
}

TEST_F(Browse, TilesShareOneLayoutWithOrWithoutABadge) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    QQuickItem* grid = named("productGrid");
    QQuickItem* badged = tileNamed(QStringLiteral("Cast-Iron Skillet"));
    QQuickItem* plain = tileNamed(QStringLiteral("Smoke Chip Sampler"));
    ASSERT_TRUE(badged && plain);
    for (QQuickItem* tile : {badged, plain}) {
        EXPECT_EQ(tile->height(), 252);
        // Two columns 12 apart inside the page's 16-wide margins.
        EXPECT_NEAR(tile->width(), (grid->width() - 2 * 16 - 12) / 2, 1.0);
        EXPECT_EQ(inside(tile, QStringLiteral("badgeLine"))->height(), 16);
    }
    EXPECT_EQ(inside(badged, QStringLiteral("productName"))->y(),
              inside(plain, QStringLiteral("productName"))->y());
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
    QQuickItem* grid = named("productGrid");
    ASSERT_TRUE(await([&] { return grid->property("count").toInt() == 24; }));
    grid->setProperty("contentY", 900);
    const qreal scrolled = grid->property("contentY").toReal();

    _shop->click(_shop->findVisible([&](QQuickItem* item) {
        return named("navigationBar")->isAncestorOf(item) && item->property("index").isValid() &&
               item->property("index").toInt() == 1;
    }));
    ASSERT_TRUE(await([&] { return named("cartPage") != nullptr; }));
    _shop->click(_shop->findVisible([&](QQuickItem* item) {
        return named("navigationBar")->isAncestorOf(item) && item->property("index").isValid() &&
               item->property("index").toInt() == 0;
    }));
    ASSERT_TRUE(await([&] { return named("shopPage") != nullptr; }));
    grid = named("productGrid");
    EXPECT_EQ(grid->property("count").toInt(), 24);
    EXPECT_EQ(grid->property("contentY").toReal(), scrolled);
    // Back up where the chips are built again: Coffee still chosen.
    grid->setProperty("contentY", grid->property("originY"));
    ASSERT_TRUE(await([&] { return chip(QStringLiteral("Coffee")) != nullptr; }));
    EXPECT_TRUE(chip(QStringLiteral("Coffee"))->property("selected").toBool());
    EXPECT_FALSE(chip(QStringLiteral("All"))->property("selected").toBool());
}

TEST_F(Browse, EverythingFromTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    // A chip: Space chooses it.
    ASSERT_TRUE(tabTo([](QQuickItem* item) { return item->property("label") == "Coffee"; }));
    key(Qt::Key_Space);
    QQuickItem* grid = named("productGrid");
    ASSERT_TRUE(await([&] { return grid->property("count").toInt() == 4; }));
    // A tile's add button: Space adds one.
    ASSERT_TRUE(tabTo([](QQuickItem* item) { return item->objectName() == "addButton"; }));
    key(Qt::Key_Space);
    EXPECT_EQ(cartCount(), 1);
    EXPECT_EQ(pageDepth(), 1);
    // A tile: Enter opens its page.
    ASSERT_TRUE(tabTo([](QQuickItem* item) { return item->objectName() == "productCard"; }));
    key(Qt::Key_Return);
    ASSERT_TRUE(await([&] { return pageDepth() == 2 && named("productScroll"); }));
    // The stepper's plus twice, then the add button: three more.
    ASSERT_TRUE(tabTo([](QQuickItem* item) { return item->objectName() == "plus"; }));
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    ASSERT_TRUE(tabTo([](QQuickItem* item) { return item->objectName() == "addToCart"; }));
    key(Qt::Key_Return);
    EXPECT_EQ(cartCount(), 4);
    // Alt+Left closes the page, and so does Escape.
    key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(await([&] { return pageDepth() == 1; }));
    ASSERT_TRUE(tabTo([](QQuickItem* item) { return item->objectName() == "productCard"; }));
    key(Qt::Key_Return);
    ASSERT_TRUE(await([&] { return pageDepth() == 2 && named("productScroll"); }));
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
    QQuickItem* grid = named("productGrid");
    ASSERT_EQ(grid->property("count").toInt(), 10'000);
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
    EXPECT_TRUE(await([&] {
        return namedWith(QStringLiteral("productName"), "text", QStringLiteral("Product 5002"));
    }, 5'000)) << "contentY " << grid->property("contentY").toReal() << ", originY "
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
    QQuickItem* grid = named(QStringLiteral("productGrid"));
    QQuickItem* area = named(QStringLiteral("categoryChips"));
    ASSERT_TRUE(grid && area);
    const QRectF view = grid->mapRectToScene(QRectF(0, 0, grid->width(), grid->height()));
    // The built chips: each near the view (within the rows built around it), but for those of
    // the first and the last row, where Tab enters the chips; their labels.
    const auto builtChips = [&] {
        QStringList labels;
        _shop->findVisible([&](QQuickItem* item) {
            if (item->objectName() == QStringLiteral("chip") && area->isAncestorOf(item)) {
                const QRectF inArea = item->mapRectToItem(area, QRectF(0, 0, item->width(), item->height()));
                const bool endRow = inArea.top() < 0.5 || inArea.bottom() > area->height() - 0.5;
                const QRectF at = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                if (!endRow) {
                    EXPECT_GT(at.bottom(), view.top() - 300) << at.top();
                    EXPECT_LT(at.top(), view.bottom() + 300) << at.top();
                }
                labels << item->property("label").toString();
            }
            return false;
        });
        return labels;
    };
    // Once the labels are all measured (a slice at a time), at the top of the page: a 1280 x 720
    // window shows about twenty rows of eight chips.
    QObject* rows = named(QStringLiteral("shopPage"))->findChild<QObject*>(QStringLiteral("chipRows"));
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(await([&] { return rows->property("measured").toBool(); }, 90'000));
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
    ASSERT_TRUE(tabTo([](QQuickItem* item) { return item->property("label") == "All"; }));
    for (int i = 0; i < 60; ++i) key(Qt::Key_Tab);
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->property("label").toString(), QStringLiteral("Category 59"));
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
    ASSERT_TRUE(
        await([&] { return chip(QStringLiteral("Coffee"))->property("selected").toBool(); }));
    screenshot(QStringLiteral("shop-coffee"));
    _shop->click(
        inside(tileNamed(QStringLiteral("Lakeside Dark Roast")), QStringLiteral("productName")));
    ASSERT_TRUE(await([&] { return pageDepth() == 2 && named("productScroll"); }));
    screenshot(QStringLiteral("product-with-related"));
    _shop->click(named("backButton"));
    ASSERT_TRUE(await([&] { return pageDepth() == 1; }));
    _shop->click(chip(QStringLiteral("Gift Cards")));
    ASSERT_TRUE(await([&] { return named("productGrid")->property("count").toInt() == 1; }));
    _shop->click(inside(tileNamed(QStringLiteral("Gift Card")), QStringLiteral("productName")));
    ASSERT_TRUE(await([&] { return pageDepth() == 2 && named("productScroll"); }));
    EXPECT_EQ(named("relatedHeading"), nullptr);
    screenshot(QStringLiteral("product-without-related"));
}

}  // namespace
}  // namespace tk::e2e

#include "browse_test.moc"
