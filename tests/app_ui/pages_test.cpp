// SPDX-License-Identifier: MIT
// The app's pages as drawn, in a real window under Xvfb with the whole application library:
// - the drawn height of every button's fill, of the step pills and the chips, their room
//   inside their panel, and no text past the page's right edge, at 1280 x 720 and at the
//   narrowest window the app allows;
// - the Shop grid's and the Account history's scroll positions across a chip, a quick add
//   and a profile save;
// - no empty case while an order is placed with a held preference writer;
// - catalogue names and typed texts shown as written, and no request besides the catalogue;
// - the side menu's focus ring only when opened from the keyboard, and the focus ring, of a
//   colour that stands out 3:1, wherever a key path puts the focus, and none after a click;
// - the keyboard focus on a shown control after every change of what shows;
// - every text query of every field answered at once, with the typed text;
// - no content of a closed side menu built at start.
// Every case runs in a process of its own (the preference store is one per process).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <QAccessible>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <nlohmann/json.hpp>

#include "app_window.h"
#include "frames.h"
#include "loaded_libraries.h"
#include "platform/app_folder.h"
#include "platform/prefs_store.h"
#include "quick_fixture.h"
#include "run_task.h"
#include "screenshot.h"
#include "temp_dir.h"
#include "ui/components/diagonal_gradient.h"
#include "ui/look/text_scale.h"
#include "ui/look/window_size.h"
#include "ui/shell/navigation.h"
#include "ui/shell/shop_scope.h"
#include "ui/shell/shop_view.h"
#include "ui/shell/tab_notifier.h"

#ifndef TOVOKESTA_APP_LIBRARY
#error "TOVOKESTA_APP_LIBRARY names data/app.so"
#endif

namespace tk {
namespace {

using Json = nlohmann::ordered_json;
using test::QuickFixture;

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
const QSize kUsualWindow{1280, 720};
const QSize kNarrowestWindow{kMinimumWindowWidth, 720};
// The smallest window the app allows, as its users know it (not read from the app).
const QSize kSmallestWindow{360, 480};

// Counts the connections made to it and closes each at once: a catalogue request then fails
// straight away and the app opens from the cached copies.
class ConnectionRecorder : public QTcpServer {
public:
    ConnectionRecorder() {
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                ++connections;
                socket->abort();
                socket->deleteLater();
            }
        });
    }
    int connections = 0;
};

Json product(const std::string& slug, const std::string& name, const std::string& category,
             double price) {
    return {{"slug", slug}, {"name", name}, {"category", category}, {"emoji", "🔥"},
            {"blurb", "A thing for the test."}, {"price", price}};
}

Json config(const std::vector<std::string>& categories) {
    return {{"categories", categories},
            {"tiers",
             {{{"id", "bronze"}, {"name", "Bronze"}, {"min", 0}, {"discount", 0}},
              {{"id", "silver"}, {"name", "Silver"}, {"min", 500}, {"discount", 5}}}},
            {"shipping",
             {{{"id", "pickup"}, {"label", "Store pick-up"}, {"emoji", "🏪"},
               {"eta", "Ready in 2 hours"}, {"cost", 0}},
              {{"id", "standard"}, {"label", "Standard"}, {"emoji", "📦"},
               {"eta", "3–5 working days"}, {"cost", 4.9}}}}};
}

const std::string kLongCategory = "Outdoor Cooking Equipment And Campfire Accessories";

// A long category whose first product has a badge, and a short one.
std::pair<Json, Json> layoutCatalogue() {
    Json products = Json::array();
    Json badged = product("kettle", "Ember Kettle Grill With A Rather Long Name", kLongCategory,
                          149.0);
    badged["badge"] = "limited";
    badged["oldPrice"] = 179.0;
    products.push_back(badged);
    for (int i = 0; i < 3; ++i)
        products.push_back(product("tongs-" + std::to_string(i), "Tongs " + std::to_string(i),
                                   kLongCategory, 12.5));
    products.push_back(product("beans", "House Beans", "Coffee", 10.0));
    return {products, config({kLongCategory, "Coffee"})};
}

class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(_home.path().string()));
        qunsetenv("TOVOKESTA_CATALOG_CA");
        qputenv("TOVOKESTA_CATALOG_URL", "https://127.0.0.1:" +
                                             QByteArray::number(_catalogue.serverPort()) +
                                             "/tovokesta");
    }

    // Stores `values` (the catalogue as cached copies, and anything else) in the preferences
    // file, starts the app in a window of `size` and waits for the main frame.
    void open(QSize size, const Json& products, const Json& config,
              std::vector<std::pair<std::string, std::string>> values = {}) {
        values.emplace_back("tk-cache-products.json", products.dump());
        values.emplace_back("tk-cache-config.json", config.dump());
        const auto folder = platform::appDataFolder();
        ASSERT_TRUE(folder);
        {
            auto prefs =
                test::runTask(platform::PrefsStore::open(*folder / "preferences.json"));
            for (const auto& [key, text] : values)
                ASSERT_TRUE(test::runTask(prefs->setString(key, text)));
        }
        _app = std::make_unique<test::AppWindow>(size);
        ASSERT_EQ(_app->start(TOVOKESTA_APP_LIBRARY), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return named("tabPages") != nullptr; }, 20'000));
        _scope = _app->engine().singletonInstance<ShopScope*>(
            qmlTypeId("TovoKesta", 1, 0, "ShopScope"));
        _tabs = _app->engine().singletonInstance<TabNotifier*>(
            qmlTypeId("TovoKesta", 1, 0, "TabNotifier"));
        _navigation = _app->engine().singletonInstance<Navigation*>(
            qmlTypeId("TovoKesta", 1, 0, "Navigation"));
        ASSERT_TRUE(_scope && _tabs && _navigation);
        ASSERT_TRUE(QTest::qWaitFor([&] { return _scope->store() != nullptr; }, 20'000));
        ASSERT_NO_FATAL_FAILURE(awaitFrame());
    }

    // Runs the loop until the window has drawn a frame asked for after this call: every layout
    // changed before it has had its pass by then.
    void awaitFrame() {
        ASSERT_TRUE(test::awaitFrame(_app->window(), std::chrono::seconds(10)))
            << "no frame was drawn";
    }

    // The first visible item named `name`, or null.
    QQuickItem* named(const QString& name) const {
        // From the window's content: drawers and dialogs live in its overlay, beside the root.
        return QuickFixture::find(_app->window().contentItem(), [&](QQuickItem* item) {
            return item->isVisible() && item->objectName() == name;
        });
    }
    // The first visible button reading `text`, or null.
    QQuickItem* button(const QString& text) const {
        return QuickFixture::find(_app->window().contentItem(), [&](QQuickItem* item) {
            return item->isVisible() && item->inherits("QQuickAbstractButton") &&
                   item->property("text").toString() == text;
        });
    }
    QQuickItem* awaitNamed(const QString& name) const {
        QQuickItem* found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (found = named(name)) != nullptr; }, 10'000))
            << name.toStdString();
        return found;
    }

    void showTab(int index) {
        _tabs->setIndex(index);
        const char* pages[] = {"shopPage", "cartPage", "accountPage", "loyaltyPage"};
        awaitNamed(pages[index]);
        ASSERT_NO_FATAL_FAILURE(awaitFrame());
    }
    // Presses a button the way its handler sees a tap, wherever it is scrolled.
    static void press(QQuickItem* control) {
        ASSERT_NE(control, nullptr);
        QMetaObject::invokeMethod(control, "clicked");
    }
    // Waits for a pushed or popped page's transition to end, then for a frame.
    void settle() {
        QQuickItem* pages = QuickFixture::findNamed(_app->root(), "pages");
        ASSERT_NE(pages, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pages->property("busy").toBool(); }, 10'000))
            << "the page stack kept moving";
        ASSERT_NO_FATAL_FAILURE(awaitFrame());
    }

    // Opens the checkout, fills the address with these texts and goes on to the review step,
    // running `atDelivery` on the way.
    void reachReview(const char* name, const char* city, const char* street,
                     const std::function<void()>& atDelivery = {}) {
        _navigation->openCheckout();
        ASSERT_NE(awaitNamed("addressStep"), nullptr);
        settle();
        continueToReview(name, city, street, atDelivery);
    }
    // On the open checkout's address step: fills it and goes on to the review step, running
    // `atDelivery` on the way.
    void continueToReview(const char* name, const char* city, const char* street,
                          const std::function<void()>& atDelivery = {}) {
        const std::pair<const char*, const char*> address[] = {
            {"nameField", name}, {"cityField", city}, {"streetField", street}};
        for (const auto& [field, text] : address)
            QuickFixture::findNamed(named(field), "textInput")->setProperty("text", text);
        press(named("continueButton"));
        ASSERT_NE(awaitNamed("deliveryStep"), nullptr);
        if (atDelivery) {
            ASSERT_NO_FATAL_FAILURE(atDelivery());
        }
        press(named("reviewButton"));
        ASSERT_NE(awaitNamed("reviewStep"), nullptr);
    }

    // The page on show: the pushed page on top, else the tab page.
    QQuickItem* shownPage() const {
        for (const char* name : {"checkoutPage", "productPage"})
            if (QQuickItem* page = named(name)) return page;
        const char* tabs[] = {"shopPage", "cartPage", "accountPage", "loyaltyPage"};
        return named(tabs[_tabs->index()]);
    }

    // Named after the window's size as well, since cases draw the same page at one width and
    // several heights: "page-cart@360x480".
    void screenshot(const QString& name) {
        const QQuickWindow& window = _app->window();
        _app->saveScreenshot(name + "@" + QString::number(window.width()) + "x" +
                             QString::number(window.height()));
    }

    // Walks a new customer through the pages and measures each (below).
    void checkDrawnSizes();

    test::TempDir _home;
    ConnectionRecorder _catalogue;
    std::unique_ptr<test::AppWindow> _app;
    ShopScope* _scope = nullptr;
    TabNotifier* _tabs = nullptr;
    Navigation* _navigation = nullptr;
};

// ---- Measured geometry -------------------------------------------------------------------

QRectF sceneRect(QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The nearest ancestor made from the QML type `type` (Panel, ProductCard), or null.
QQuickItem* enclosing(QQuickItem* item, const char* type) {
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (QString::fromLatin1(up->metaObject()->className()).startsWith(type)) return up;
    }
    return nullptr;
}

// What a control draws as its fill: its background item, or the item itself.
QQuickItem* fillOf(QQuickItem* control) {
    auto* background = control->property("background").value<QQuickItem*>();
    return background ? background : control;
}

struct Drawn {
    const char* what;
    std::function<QQuickItem*()> find;
    double height;      // of the drawn fill; kNone: the control's own height
    const char* panel;  // the QML type of the container the insets are measured in
    double left, right; // room between the fill and the container's edges; kNone: unchecked
};

void checkDrawn(const Drawn& c, QQuickItem* page) {
    SCOPED_TRACE(c.what);
    QQuickItem* control = c.find();
    ASSERT_NE(control, nullptr) << "not shown";
    const QRectF fill = sceneRect(fillOf(control));
    EXPECT_NEAR(fill.height(), std::isnan(c.height) ? control->height() : c.height, 0.01);
    EXPECT_NEAR(fill.top(), sceneRect(control).top(), 0.01) << "the fill is inset in its box";
    QQuickItem* container = c.panel ? enclosing(control, c.panel) : page;
    ASSERT_NE(container, nullptr) << "no enclosing " << (c.panel ? c.panel : "page");
    const QRectF outer = sceneRect(container);
    if (!std::isnan(c.left)) {
        EXPECT_NEAR(fill.left() - outer.left(), c.left, 0.51);
    }
    if (!std::isnan(c.right)) {
        EXPECT_NEAR(outer.right() - fill.right(), c.right, 0.51);
    }
    EXPECT_LE(fill.right(), sceneRect(page).right() + 0.01);
    // A button's label is read whole: drawn smaller if need be, never cut.
    auto* label = control->property("contentItem").value<QQuickItem*>();
    if (control->inherits("QQuickAbstractButton") && label && label->inherits("QQuickText")) {
        EXPECT_FALSE(label->property("truncated").toBool())
            << "the label is cut: " << label->property("text").toString().toStdString();
    }
}

// Every shown text of `page` ends inside the page's right edge, and every line height is
// the app's one reading (a fixed height, never a multiple of the font's own spacing). Every
// text but the colour emoji is drawn from glyphs made at the app's one size for them, so that
// each font has one set of glyphs, none drawn larger than it was made. A text field's hint is
// left as it is: it shares Qt's own size with the field's input, which has no such setting.
void checkTexts(QQuickItem* page) {
    const double edge = sceneRect(page).right();
    const int quality = textRenderQuality(page->window()->effectiveDevicePixelRatio());
    int texts = 0;
    QuickFixture::find(page, [&](QQuickItem* item) {
        if (!item->isVisible() || !item->inherits("QQuickText") ||
            item->property("text").toString().isEmpty())
            return false;
        ++texts;
        QRectF drawn = sceneRect(item);
        // Text that does not fit its box still shows past it, unless elided or wrapped.
        const double painted = item->property("contentWidth").toReal() *
                               (drawn.width() / std::max(item->width(), 1e-9));
        if (item->property("horizontalAlignment").toInt() == Qt::AlignLeft && item->width() > 0)
            drawn.setWidth(std::max(drawn.width(), painted));
        EXPECT_LE(drawn.right(), edge + 0.5)
            << "text past the page's edge: " << item->property("text").toString().toStdString();
        if (item->property("lineHeightMode").toInt() == 0 /* ProportionalHeight */) {
            EXPECT_EQ(item->property("lineHeight").toReal(), 1.0)
                << "proportional line height: " << item->property("text").toString().toStdString();
        }
        if (!QString::fromLatin1(item->metaObject()->className()).startsWith("Emoji") &&
            !(item->parentItem() && item->parentItem()->inherits("QQuickTextInput"))) {
            const std::string text = item->property("text").toString().toStdString();
            EXPECT_EQ(item->property("renderTypeQuality").toInt(), quality)
                << "glyphs of a size of their own: " << text;
            EXPECT_LE(item->property("font").value<QFont>().pixelSize(), kLargestTextPixels)
                << "larger than its glyphs: " << text;
        }
        return false;
    });
    EXPECT_GT(texts, 0);
}

TEST_F(Pages, DrawnSizesAtTheUsualWindow) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config));
    checkDrawnSizes();
}

TEST_F(Pages, DrawnSizesAtTheNarrowestWindow) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kNarrowestWindow, products, config));
    checkDrawnSizes();
}

// The smallest window the app lets its host make: the app states it as its minimum, and every
// page is usable at that size.
TEST_F(Pages, DrawnSizesAtTheSmallestWindow) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kSmallestWindow, products, config));
    EXPECT_EQ(_app->root()->property("minimumWidth").toInt(), kSmallestWindow.width());
    EXPECT_EQ(_app->root()->property("minimumHeight").toInt(), kSmallestWindow.height());
    ASSERT_EQ(_app->window().size(), kSmallestWindow);
    checkDrawnSizes();
}

// The steps of a customer with a new profile: the Account tab and its empty history, the
// Shop tab, a product page, the cart, the three checkout steps, the success panel, the
// Account tab with the order and the Loyalty tab.
void Pages::checkDrawnSizes() {
    Pages& a = *this;
    const auto byName = [&](const char* name) { return [&a, name] { return a.named(name); }; };
    const auto labelled = [&](const char* text) {
        return [&a, text] { return a.button(QString::fromUtf8(text)); };
    };
    const auto check = [&](const QString& shot, const std::vector<Drawn>& cases) {
        SCOPED_TRACE(shot.toStdString());
        ASSERT_NO_FATAL_FAILURE(a.awaitFrame());
        QQuickItem* page = a.shownPage();
        ASSERT_NE(page, nullptr);
        for (const Drawn& c : cases) checkDrawn(c, page);
        checkTexts(page);
        a.screenshot("page-" + shot);
    };

    // The Account tab of a new customer: the empty history block is as tall as its content,
    // its button inside it.
    a.showTab(TabNotifier::Account);
    {
        QQuickItem* block = a.named("noOrders");
        ASSERT_NE(block, nullptr);
        QQuickItem* action = QuickFixture::find(block, [](QQuickItem* item) {
            return item->inherits("QQuickAbstractButton") &&
                   item->property("text").toString() == "Go shopping";
        });
        ASSERT_NE(action, nullptr);
        EXPECT_LE(sceneRect(action).bottom(), sceneRect(block).bottom() - 16);
        auto* empty = block->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(empty, nullptr);
        EXPECT_LE(empty->property("contentHeight").toReal(), empty->height() + 0.01)
            << "the empty history scrolls inside its block";
    }
    check("account-empty", {
        {"Save profile", byName("saveProfile"), 46, "Panel", 16, 16},
        {"Open loyalty card", labelled("Open loyalty card →"), 44, "Panel", 16, 16},
        {"Reset demo data", byName("resetButton"), 44, "Panel", 16, 16},
    });

    // The Shop tab: tiles keep two columns.
    a.showTab(TabNotifier::Shop);
    {
        QQuickItem* grid = a.named("productGrid");
        ASSERT_NE(grid, nullptr);
        std::vector<double> columns;
        QuickFixture::find(grid, [&](QQuickItem* item) {
            if (item->isVisible() && item->objectName() == "productCard") {
                const double x = sceneRect(item).left();
                if (std::none_of(columns.begin(), columns.end(),
                                 [x](double c) { return std::abs(c - x) < 1; }))
                    columns.push_back(x);
            }
            return false;
        });
        EXPECT_EQ(columns.size(), 2u);
    }
    check("shop", {
        {"quick add", byName("addButton"), 32, "ProductCard", 12, 12},
        {"chip", byName("chip"), kNone, nullptr, 16, kNone},
    });

    // The product page of a badged product in a long category.
    a._navigation->openProduct("kettle");
    a.awaitNamed("productScroll");
    a.settle();
    check("product", {{"add to cart", byName("addToCart"), 46, nullptr, kNone, 16}});

    // The cart.
    ASSERT_NO_FATAL_FAILURE(press(a.named("addToCart")));
    a._navigation->back();
    a.settle();
    a.showTab(TabNotifier::Cart);
    check("cart",
          {{"Proceed to checkout", byName("checkoutButton"), 48, "OrderSummaryPanel", 16, 16}});

    // The checkout's steps.
    a._navigation->openCheckout();
    a.awaitNamed("addressStep");
    a.settle();
    const auto type = [&](const char* field, const char* text) {
        QQuickItem* box = a.named(field);
        ASSERT_NE(box, nullptr) << field;
        QuickFixture::findNamed(box, "textInput")->setProperty("text", QString::fromUtf8(text));
    };
    const auto pill = [&](int index) {
        return [&a, index]() -> QQuickItem* {
            QQuickItem* row = a.named("stepPills");
            if (!row) return nullptr;
            QList<QQuickItem*> pills;
            for (QQuickItem* child : row->childItems())
                if (child->isVisible() && child->inherits("QQuickRectangle")) pills.append(child);
            return index < pills.size() ? pills[index] : nullptr;
        };
    };
    check("checkout-address", {
        {"Continue to delivery", byName("continueButton"), 46, "Panel", 16, 16},
        {"first step pill", pill(0), 34, nullptr, 16, kNone},
        {"last step pill", pill(2), 34, nullptr, kNone, 16},
    });
    // Each pill draws its step's place in the theme's colours: fill, line and text.
    const auto pillColours = [&](int index) {
        QQuickItem* item = pill(index)();
        if (!item || item->childItems().isEmpty()) return std::vector<QColor>();
        return std::vector<QColor>{
            item->property("color").value<QColor>(),
            item->property("border").value<QObject*>()->property("color").value<QColor>(),
            item->childItems().first()->property("color").value<QColor>()};
    };
    const auto theme = [&](const char* name) {
        return test::themeColour(*qmlEngine(a.named("stepPills")), name);
    };
    EXPECT_EQ(pillColours(0),
              (std::vector<QColor>{theme("cream"), theme("accent"), theme("accentDeep")}));
    EXPECT_EQ(pillColours(2), (std::vector<QColor>{QColor(Qt::transparent), theme("line"),
                                                   theme("muted")}));
    type("nameField", "Ann Example");
    type("cityField", "Oulu");
    type("streetField", "Harbour Lane 7");
    ASSERT_NO_FATAL_FAILURE(press(a.named("continueButton")));
    a.awaitNamed("deliveryStep");
    EXPECT_EQ(pillColours(0),
              (std::vector<QColor>{theme("white"), theme("accent"), theme("accentDeep")}));
    check("checkout-delivery", {
        {"Back", labelled("← Back"), 46, "Panel", 16, kNone},
        {"Review", byName("reviewButton"), 46, "Panel", kNone, 16},
    });
    ASSERT_NO_FATAL_FAILURE(press(a.named("reviewButton")));
    a.awaitNamed("reviewStep");
    check("checkout-review", {
        {"Back", labelled("← Back"), 46, "Panel", 16, kNone},
        {"Place order", byName("placeOrderButton"), 46, "Panel", kNone, 16},
    });
    ASSERT_NO_FATAL_FAILURE(press(a.named("placeOrderButton")));
    a.awaitNamed("successPanel");
    check("checkout-success", {
        {"View in account", byName("viewInAccount"), 46, "Panel", 16, 16},
        {"Keep shopping", byName("keepShopping"), 46, "Panel", 16, 16},
    });

    // The Account tab with the order, and the name the checkout saved.
    ASSERT_NO_FATAL_FAILURE(press(a.named("viewInAccount")));
    a.awaitNamed("accountPage");
    a.settle();
    QQuickItem* name = a.named("profileName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), "Ann Example");
    check("account", {{"Save profile", byName("saveProfile"), 46, "Panel", 16, 16}});

    a.showTab(TabNotifier::Loyalty);
    check("loyalty", {});
}

// ---- Scroll positions ---------------------------------------------------------------------

// 30 products in "Many", 16 in "Some", 2 in "Few".
std::pair<Json, Json> scrollCatalogue() {
    Json products = Json::array();
    const std::pair<const char*, int> categories[] = {{"Many", 30}, {"Some", 16}, {"Few", 2}};
    for (const auto& [category, count] : categories) {
        for (int i = 0; i < count; ++i) {
            const std::string slug = std::string(category) + "-" + std::to_string(i);
            products.push_back(product(slug, slug, category, 5.0));
        }
    }
    return {products, config({"Many", "Some", "Few"})};
}

QQuickItem* chipFor(QQuickItem* root, const QString& label) {
    return QuickFixture::find(root, [&](QQuickItem* item) {
        return item->objectName() == "chip" && item->property("label").toString() == label;
    });
}

TEST_F(Pages, AChipKeepsTheShopGridWhereItWasScrolled) {
    const auto [products, config] = scrollCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config));
    QQuickItem* grid = named("productGrid");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->property("count").toInt(), 48);
    // The keyboard on "Some", then down to the third row of tiles, with the chips out of view:
    // the focused chip's row stays built.
    QQuickItem* some = chipFor(grid, "Some");
    ASSERT_NE(some, nullptr);
    some->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    grid->setProperty("contentY", 700.0);
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    const qreal scrolled = grid->property("contentY").toReal();
    ASSERT_NEAR(scrolled, 700.0, 0.5);
    ASSERT_EQ(chipFor(grid, "Some"), some);

    // "Some" still reaches that far: the grid stays where it was. Every place it takes from
    // the press on is recorded, through the new tiles' layout, a frame and the screenshot.
    QSignalSpy moves(grid, SIGNAL(contentYChanged()));
    QTest::keyClick(&_app->window(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->property("count").toInt() == 16; }, 5'000));
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    screenshot("scroll-some");
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    EXPECT_NEAR(grid->property("contentY").toReal(), scrolled, 0.5) << "the grid moved";
    EXPECT_EQ(moves.count(), 0) << "the grid moved on the way";

    // "Few" is shorter: the grid shows its end, the last place that still exists.
    press(chipFor(grid, "Few"));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return grid->property("count").toInt() == 2 && grid->property("atYEnd").toBool();
    }, 5'000)) << "count " << grid->property("count").toInt();
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    EXPECT_LT(grid->property("contentY").toReal(), scrolled);
    EXPECT_TRUE(grid->property("atYEnd").toBool());
}

TEST_F(Pages, TheAccountHistoryKeepsItsPlaceAndItsCardsAcrossOtherChanges) {
    const auto [products, config] = scrollCatalogue();
    Json orders = Json::array();
    for (int i = 12; i > 0; --i) {
        orders.push_back({{"id", "TK-" + std::to_string(i)}, {"date", "2025-03-05T10:00:00.000Z"},
                          {"shippingLabel", "Standard"},
                          {"lines", {{{"slug", "Many-0"}, {"name", "Many-0"}, {"emoji", "🔥"},
                                      {"price", 5.0}, {"qty", 1}}}},
                          {"subtotal", 5.0}, {"total", 5.0}, {"pointsEarned", 5}});
    }
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config, {{"tk-orders", orders.dump()}}));
    showTab(TabNotifier::Account);
    QQuickItem* list = named("accountList");
    ASSERT_NE(list, nullptr);
    // The tab gives its focus to the newest order, which the page then shows; the history is
    // scrolled once that is done, as a customer scrolls after the tab has opened.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QQuickItem* focus = _app->window().activeFocusItem();
        return focus && list->isAncestorOf(focus);
    }, 5'000));
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    list->setProperty("contentY", 900.0);
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    const qreal scrolled = list->property("contentY").toReal();
    ASSERT_GT(scrolled, 800.0);
    const auto cards = [&] {
        std::vector<QPointer<QQuickItem>> found;
        QuickFixture::find(list, [&](QQuickItem* item) {
            if (item->isVisible() && item->objectName() == "orderId") found.emplace_back(item);
            return false;
        });
        return found;
    };
    const auto before = cards();
    ASSERT_GE(before.size(), 2u);

    // A quick add on the Shop tab and a saved profile, then back.
    showTab(TabNotifier::Shop);
    press(named("addButton"));
    test::runTask(_scope->store()->saveProfile("Ann", "ann@example.com"));
    showTab(TabNotifier::Account);
    EXPECT_EQ(_scope->store()->cartCount(), 1);
    EXPECT_NEAR(list->property("contentY").toReal(), scrolled, 0.5) << "the history moved";
    const auto after = cards();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_FALSE(before[i].isNull()) << "order card " << i << " was made again";
        EXPECT_EQ(after[i], before[i]);
    }
}

// ---- Placing with a slow writer ------------------------------------------------------------

// Keeps every worker thread of the shared pool busy for `ms`: the preference writes, which
// run there, wait behind.
void holdWriters(int ms) {
    QThreadPool* pool = QThreadPool::globalInstance();
    for (int i = 0; i < pool->maxThreadCount(); ++i)
        pool->start([ms] { QThread::msleep(static_cast<unsigned long>(ms)); });
}

TEST_F(Pages, PlacingWithASlowWriterNeverShowsTheEmptyCase) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config, {{"tk-cart", R"({"beans":2})"}}));
    ASSERT_NO_FATAL_FAILURE(reachReview("Ann", "Oulu", "Main St 1"));
    QQuickItem* place = awaitNamed("placeOrderButton");
    ASSERT_NE(place, nullptr);
    QQuickItem* empty = QuickFixture::findNamed(_app->root(), "checkoutEmpty");
    ASSERT_NE(empty, nullptr);
    ASSERT_FALSE(empty->isVisible());

    // Every state the page passes through: at each change of the empty case and each frame.
    struct Seen {
        bool empty, review, success, placeEnabled;
    };
    std::vector<Seen> seen;
    const auto look = [&] {
        QQuickItem* review = named("reviewStep");
        QQuickItem* button = review ? QuickFixture::findNamed(review, "placeOrderButton") : nullptr;
        seen.push_back({empty->isVisible(), review != nullptr, named("successPanel") != nullptr,
                        button && button->isEnabled()});
    };
    QObject::connect(empty, &QQuickItem::visibleChanged, look);
    // Frames are swapped on the render thread: the look is taken on this one.
    const auto frames = QObject::connect(&_app->window(), &QQuickWindow::frameSwapped, empty, look,
                                         Qt::QueuedConnection);

    holdWriters(1000);
    QElapsedTimer sincePress;
    sincePress.start();
    press(place);
    look();
    ASSERT_TRUE(QTest::qWaitFor([&] { return named("successPanel") != nullptr; }, 15'000));
    const qint64 placedAfter = sincePress.elapsed();
    QObject::disconnect(frames);
    look();
    EXPECT_GE(placedAfter, 900) << "the writer was not held";
    ASSERT_GE(seen.size(), 3u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("look " + std::to_string(i));
        EXPECT_FALSE(seen[i].empty) << "the empty case showed";
        if (!seen[i].success) {
            EXPECT_TRUE(seen[i].review) << "neither the review nor the success panel showed";
            EXPECT_FALSE(seen[i].placeEnabled) << "the place button took presses while placing";
        }
    }
    EXPECT_TRUE(seen.back().success);
}

// A total beyond the double range cannot be placed. Pressed from the keyboard, the button keeps
// the focus and says why, and the same reason shows under it.
TEST_F(Pages, AnOrderTooLargeToPlaceSaysWhyOnTheFocusedButton) {
    const Json products = Json::array({product("vault", "Gold Vault", "Coffee", 1e308)});
    ASSERT_NO_FATAL_FAILURE(
        open(kUsualWindow, products, config({"Coffee"}), {{"tk-cart", R"({"vault":2})"}}));
    ASSERT_NO_FATAL_FAILURE(reachReview("Ann", "Oulu", "Main St 1"));
    QQuickItem* place = awaitNamed("placeOrderButton");
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return place->hasActiveFocus(); }, 10'000))
        << "the review did not give its button the focus";
    const QString why = QStringLiteral(
        "The total is too large to place this order. Remove something from the cart and try "
        "again.");

    for (int pressCount = 1; pressCount <= 2; ++pressCount) {
        SCOPED_TRACE("press " + std::to_string(pressCount));
        QTest::keyClick(&_app->window(), Qt::Key_Space);
        ASSERT_NO_FATAL_FAILURE(awaitFrame());
        QQuickItem* focus = _app->window().activeFocusItem();
        ASSERT_EQ(focus, place) << "the focus left the button";
        EXPECT_TRUE(place->isVisible() && place->isEnabled());
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(focus);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->text(QAccessible::Name), "Place order (demo)");
        EXPECT_EQ(spoken->text(QAccessible::Description), why);
        QQuickItem* shown = named("placeRefusal");
        ASSERT_NE(shown, nullptr) << "no reason shows on screen";
        EXPECT_EQ(shown->property("text").toString(), why);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(shown);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(QAccessible::Name), why);  // in the screen review too
    }
    EXPECT_EQ(named("successPanel"), nullptr);
    screenshot("checkout-too-large-to-place");
}

// ---- Texts shown as written ----------------------------------------------------------------

TEST_F(Pages, CatalogueAndTypedTextsShowAsWrittenWithNoOtherRequest) {
    ConnectionRecorder images;
    const std::string image =
        R"(<img src="http://127.0.0.1:)" + std::to_string(images.serverPort()) + R"(/x.png">Mug)";
    const std::vector<std::string> names = {"<b>Bold</b> Kettle", "Tea &lt;3", image};
    // Every other catalogue label a page shows: a category (on the chip, and on the tiles'
    // pills, which draw it in capitals), a tier and the delivery options.
    const std::string category = "<i>Kit</i>chen";
    const QString tier = "<u>Bronze</u> &amp; co";
    const QString pickUp = "<s>Store</s> pick-up", standard = "<big>Standard</big>";
    Json products = Json::array();
    for (std::size_t i = 0; i < names.size(); ++i)
        products.push_back(product("p" + std::to_string(i), names[i], category, 5.0));
    Json labels = config({category});
    labels["tiers"][0]["name"] = tier.toStdString();
    labels["shipping"][0]["label"] = pickUp.toStdString();
    labels["shipping"][1]["label"] = standard.toStdString();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, labels,
                                 {{"tk-cart", R"({"p0":1,"p1":1,"p2":1})"}}));

    // Every shown text that holds one of `wanted` shows it as plain text; each is shown.
    const auto checkShown = [&](const char* where, const std::vector<QString>& wanted) {
        SCOPED_TRACE(where);
        ASSERT_NO_FATAL_FAILURE(awaitFrame());
        QQuickItem* page = shownPage();
        ASSERT_NE(page, nullptr);
        for (const QString& text : wanted) {
            int shown = 0;
            QuickFixture::find(page, [&](QQuickItem* item) {
                if (item->isVisible() && item->inherits("QQuickText") &&
                    item->property("text").toString().contains(text)) {
                    ++shown;
                    EXPECT_EQ(item->property("textFormat").toInt(), 0 /* PlainText */)
                        << item->property("text").toString().toStdString();
                }
                return false;
            });
            EXPECT_GT(shown, 0) << text.toStdString() << " is not shown";
        }
        screenshot(QString("plain-") + where);
    };
    std::vector<QString> all;
    for (const std::string& name : names) all.push_back(QString::fromStdString(name));

    std::vector<QString> shopTexts = all;
    shopTexts.push_back(QString::fromStdString(category));  // the chip and the tiles' pills
    checkShown("shop", shopTexts);
    _navigation->openProduct("p2");
    awaitNamed("productScroll");
    settle();
    checkShown("product", {all[2]});
    _navigation->back();
    settle();
    showTab(TabNotifier::Cart);
    checkShown("cart", all);

    ASSERT_NO_FATAL_FAILURE(reachReview("<u>Ann</u>", "<i>Oulu</i>", "Main St 1", [&] {
        checkShown("delivery", {pickUp, standard});
    }));
    checkShown("review", {all[0], all[1], all[2], "<i>Oulu</i>", pickUp});
    press(named("placeOrderButton"));
    awaitNamed("viewInAccount");
    press(named("viewInAccount"));
    awaitNamed("accountPage");
    settle();
    checkShown("account", {all[0], all[1], all[2]});
    showTab(TabNotifier::Loyalty);
    checkShown("loyalty", {"<U>ANN</U>", tier, tier.toUpper()});

    // A connection of the test's own comes after any the pages made while they were drawn,
    // frames ago: once it is counted, a request of the app's would have been too.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, images.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return images.connections >= 1; }, 10'000));
    EXPECT_EQ(images.connections, 1) << "a catalogue name made the app fetch an image";
    // The two catalogue documents, and nothing else.
    EXPECT_LE(_catalogue.connections, 2);
}

// ---- Keyboard focus after every change of what shows -----------------------------------------

// What has the keyboard focus, for a failure message.
std::string describeFocus(QQuickItem* item) {
    if (!item) return "nothing";
    return std::string(item->metaObject()->className()) + " \"" +
           item->objectName().toStdString() + "\" " +
           item->property("text").toString().toStdString();
}

// The focused item is a control of what shows, once transitions are over: it and its
// ancestors visible and opaque, an enabled stop of the tab chain, inside the window.
bool focusIsShown(QQuickWindow& window) {
    QQuickItem* focused = window.activeFocusItem();
    if (!focused || !focused->activeFocusOnTab() || !focused->isEnabled()) return false;
    for (QQuickItem* at = focused; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0.0) return false;
    }
    return sceneRect(focused).intersects(QRectF(0, 0, window.width(), window.height()));
}

TEST_F(Pages, TheFocusIsOnAShownControlAfterEveryChangeOfWhatShows) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config,
                                 {{"tk-cart", R"({"beans":2,"kettle":1})"}}));
    QQuickWindow& window = _app->window();
    const auto focusedNamed = [&](const char* name) {
        QQuickItem* focused = window.activeFocusItem();
        return focused && focused->objectName() == QLatin1String(name);
    };
    const auto placedOrderCard = [&] {
        QQuickItem* focused = window.activeFocusItem();
        return focused && !focused->property("orderId").toString().isEmpty();
    };
    const auto anyShown = [] { return true; };
    const auto removeFirstLine = [&] {
        QQuickItem* remove = named("removeButton");
        ASSERT_NE(remove, nullptr);
        remove->forceActiveFocus(Qt::TabFocusReason);
        press(remove);
    };
    const struct {
        const char* change;
        std::function<void()> make;
        std::function<bool()> focusedWhereExpected;
    } changes[] = {
        {"the main frame opens", [] {}, [&] { return focusedNamed("productCard"); }},
        {"a tab switch from code", [&] { _tabs->setIndex(TabNotifier::Cart); },
         [&] { return focusedNamed("summarySubtotal"); }},
        {"a line removed from the keyboard", removeFirstLine,
         [&] {
             // The subtotal is heard with the removal.
             QAccessibleInterface* read =
                 focusedNamed("summarySubtotal")
                     ? QAccessible::queryAccessibleInterface(window.activeFocusItem())
                     : nullptr;
             return read && read->text(QAccessible::Description).endsWith(
                                " removed from the cart");
         }},
        {"the checkout pushed", [&] { _navigation->openCheckout(); },
         [&] { return focusedNamed("textInput"); }},
        {"the review reached and the order placed",
         [&] {
             continueToReview("Ann", "Oulu", "Main St 1");
             press(awaitNamed("placeOrderButton"));
         },
         [&] { return focusedNamed("successPanel"); }},
        {"View in account: a tab switch and a pop", [&] { press(awaitNamed("viewInAccount")); },
         placedOrderCard},
        {"a tab switch by a button of the page", [&] { press(button("Open loyalty card →")); },
         [&] { return focusedNamed("memberCard"); }},
        {"the product page pushed", [&] {
             _tabs->setIndex(TabNotifier::Shop);
             _navigation->openProduct(QStringLiteral("beans"));
         }, [&] { return focusedNamed("addToCart"); }},
        {"minus pressed down to the lowest quantity", [&] {
             press(awaitNamed("plus"));
             QQuickItem* minus = awaitNamed("minus");
             ASSERT_NE(minus, nullptr);
             minus->forceActiveFocus(Qt::TabFocusReason);
             press(minus);
             ASSERT_FALSE(minus->isEnabled());
         }, [&] { return focusedNamed("plus"); }},
        {"the product page popped", [&] { _navigation->back(); }, anyShown},
        {"the last line removed", [&] {
             press(named("addButton"));  // the order emptied the cart
             _tabs->setIndex(TabNotifier::Cart);
             removeFirstLine();
         }, [&] { return focusedNamed("browseShopButton"); }},
        {"Browse the shop", [&] { press(awaitNamed("browseShopButton")); },
         [&] { return focusedNamed("productCard"); }},
        {"the reset", [&] {
             _tabs->setIndex(TabNotifier::Account);
             press(awaitNamed("resetButton"));
             press(awaitNamed("confirmResetButton"));
         }, anyShown},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        ASSERT_NO_FATAL_FAILURE(c.make());
        settle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return focusIsShown(window); }, 5'000))
            << "the focus is on " << describeFocus(window.activeFocusItem());
        // Some changes end later than the frames settle (the order is placed once its write
        // is done), so the expected place is waited for too.
        EXPECT_TRUE(QTest::qWaitFor(c.focusedWhereExpected, 5'000))
            << "the focus is on " << describeFocus(window.activeFocusItem());
    }
}

// ---- The focus ring after each key path ------------------------------------------------------

// The style's keyboard focus colour, as its designers chose it (not read from the app).
const QColor kFocusRing("#b85a12");

// The contrast ratio of two colours (WCAG's relative luminance, sRGB).
double contrast(QColor a, QColor b) {
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The part of the window where `item` can show: inside every ancestor that clips, and inside
// the content of every page whose content holds it (not under its top bar or bottom bar).
QRectF shownArea(QQuickItem* item) {
    QRectF area(QPointF(0, 0), item->window()->size());
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (up->clip()) area &= sceneRect(up);
        if (!up->inherits("QQuickPage")) continue;
        auto* content = up->property("contentItem").value<QQuickItem*>();
        if (content && content->isAncestorOf(item)) area &= sceneRect(content);
    }
    return area;
}

// The ring of the focus colour (or `colour`) around `item` as drawn in `image`: on each side
// that shows, across the middle of that side from 8 pixels outside the item to 6 inside, a run
// of that colour, and the lowest contrast between the ring and the pixels just outside and inside it.
// Empty when a side that shows has no ring, or fewer than two sides show.
std::optional<double> ringContrast(const QImage& image, QQuickItem* item,
                                   QColor colour = kFocusRing) {
    const QRectF box = sceneRect(item);
    const QRectF area = shownArea(item);
    // Each side is crossed in the middle of the part of the item that shows.
    const QPointF middle = (box & area).center();
    int sidesShown = 0;
    const double scale = image.devicePixelRatio();
    const auto near = [&](QColor c) {
        return std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                   std::abs(c.blue() - colour.blue()) <= 45;
    };
    const struct { QPointF from; QPointF step; } sides[] = {
        {{box.left() - 8, middle.y()}, {1, 0}},
        {{box.right() + 8, middle.y()}, {-1, 0}},
        {{middle.x(), box.top() - 8}, {0, 1}},
        {{middle.x(), box.bottom() + 8}, {0, -1}},
    };
    double lowest = std::numeric_limits<double>::infinity();
    for (const auto& side : sides) {
        if (!area.contains(side.from) || !area.contains(side.from + side.step * 14)) continue;
        ++sidesShown;
        const auto at = [&](int i) {
            const QPointF p = (side.from + side.step * i) * scale;
            const QPoint pixel(int(std::floor(p.x())), int(std::floor(p.y())));
            return image.rect().contains(pixel) ? image.pixelColor(pixel) : QColor();
        };
        const int span = int(14 * scale);
        int first = -1, last = -1;
        for (int i = 0; i <= span; ++i) {
            if (!near(at(i))) continue;
            if (first < 0) first = i;
            last = i;
            if (i + 1 <= span && !near(at(i + 1))) break;
        }
        if (first <= 1 || last >= span - 1) return std::nullopt;
        const QColor ring = at((first + last) / 2);
        // A ring is at least two pixels wide (a line of one is a control's border); off the
        // pixel grid, it covers the pixels beside its run in part.
        const auto share = [&](QColor pixel, QColor beside) {
            const double towards[] = {ring.redF() - beside.redF(), ring.greenF() - beside.greenF(),
                                      ring.blueF() - beside.blueF()};
            const double along[] = {pixel.redF() - beside.redF(),
                                    pixel.greenF() - beside.greenF(),
                                    pixel.blueF() - beside.blueF()};
            double dot = 0, norm = 0;
            for (int c = 0; c < 3; ++c) {
                dot += towards[c] * along[c];
                norm += towards[c] * towards[c];
            }
            return norm > 0 ? std::clamp(dot / norm, 0.0, 1.0) : 0.0;
        };
        const double width = (last - first + 1) + share(at(first - 1), at(first - 2)) +
                             share(at(last + 1), at(last + 2));
        if (width < 1.6 * scale) return std::nullopt;
        // A ring off the pixel grid blends into the pixel beside it: what lies beside it is the
        // farther colour of the next two.
        const auto beside = [&](int a, int b) {
            return std::max(contrast(ring, at(a)), contrast(ring, at(b)));
        };
        lowest = std::min({lowest, beside(first - 1, first - 2), beside(last + 1, last + 2)});
    }
    if (sidesShown < 2) return std::nullopt;
    return lowest;
}

// The warnings Qt logs while it lives, such as binding loops; the earlier handler gets every
// message as well.
class WarningLog {
public:
    WarningLog() {
        _log = this;
        _previous = qInstallMessageHandler(&WarningLog::handle);
    }
    ~WarningLog() {
        qInstallMessageHandler(_previous);
        _log = nullptr;
    }
    QStringList warnings() const { return _warnings; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (_log && type == QtWarningMsg) _log->_warnings << text;
        if (_log && _log->_previous) _log->_previous(type, context, text);
    }
    static inline WarningLog* _log = nullptr;
    QtMessageHandler _previous = nullptr;
    QStringList _warnings;
};

class FocusRing : public Pages, public ::testing::WithParamInterface<QSize> {
protected:
    // Opens the shop in a window of the case's size that has the keyboard, as the customer's
    // window does (shortcuts such as Alt+Left reach only the active window).
    void openShop() {
        const auto [products, config] = layoutCatalogue();
        ASSERT_NO_FATAL_FAILURE(
            open(GetParam(), products, config, {{"tk-cart", R"({"beans":2})"}}));
        _app->window().requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return _app->window().isActive(); }, 5'000));
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&_app->window(), Qt::Key(key), modifiers);
    }
    QQuickItem* focused() { return _app->window().activeFocusItem(); }
    ::testing::AssertionResult awaitFocusNamed(const char* name) {
        if (QTest::qWaitFor([&] {
                return focused() && focused()->objectName() == QLatin1String(name);
            }, 5'000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the focus is on " << describeFocus(focused()) << ", not on " << name;
    }

    // The focused item shows the ring of the focus colour, 3:1 against what lies beside it;
    // the window as drawn is kept as `picture`.
    void expectRing(const char* picture) {
        SCOPED_TRACE(picture);
        settle();
        ASSERT_NE(focused(), nullptr);
        // The ring of a control drawn in its background.
        QQuickItem* item = focused();
        if (auto* frame = item->property("background").value<QQuickItem*>()) item = frame;
        const QImage image = test::settledGrab(_app->window());
        ASSERT_FALSE(image.isNull());
        const auto lowest = ringContrast(image, item);
        EXPECT_TRUE(lowest.has_value()) << "no focus ring on " << describeFocus(focused());
        if (lowest) {
            EXPECT_GE(*lowest, 3.0) << "the ring on " << describeFocus(focused());
        }
        screenshot(QString::fromLatin1(picture));
    }
    void expectNoRing(const char* what) {
        settle();
        const QImage image = test::settledGrab(_app->window());
        QQuickItem* item = focused();
        ASSERT_NE(item, nullptr);
        if (auto* frame = item->property("background").value<QQuickItem*>()) item = frame;
        // Nor a ring of the accent, the other orange of the style.
        for (const QColor colour : {kFocusRing, QColor("#e07b28")}) {
            EXPECT_FALSE(ringContrast(image, item, colour).has_value())
                << what << ": a ring of " << colour.name().toStdString() << " on "
                << describeFocus(focused());
        }
    }
};

// From the keyboard, wherever the focus lands, moved by the customer's key or by the app after
// it, the ring shows: on the first tile at start, after the arrow keys in the grid, on "Add to
// cart" of an opened product page, on the grid again after Alt+Left, on the chosen delivery
// option, on "Place order" after "Review →" and on the success panel.
TEST_P(FocusRing, ShowsWhereverTheKeyboardOrTheAppAfterAKeyPutsTheFocus) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_TRUE(awaitFocusNamed("productCard"));
    const QString first = focused()->property("product").value<ProductView>().slug();
    expectRing("focus-ring-tile-at-start");

    // Down moves to the tile below, Right beside it; the same part of each tile keeps it.
    key(Qt::Key_Down);
    ASSERT_TRUE(awaitFocusNamed("productCard"));
    EXPECT_EQ(focused()->property("product").value<ProductView>().slug(), "tongs-1");
    expectRing("focus-ring-tile-after-down");
    key(Qt::Key_Tab);
    ASSERT_TRUE(awaitFocusNamed("addButton"));
    key(Qt::Key_Right);
    ASSERT_TRUE(awaitFocusNamed("addButton"));
    expectRing("focus-ring-quick-add");
    key(Qt::Key_Up);
    key(Qt::Key_Left);
    ASSERT_TRUE(awaitFocusNamed("addButton"));
    key(Qt::Key_Backtab);
    ASSERT_TRUE(awaitFocusNamed("productCard"));
    EXPECT_EQ(focused()->property("product").value<ProductView>().slug(), first);

    key(Qt::Key_Return);
    ASSERT_TRUE(awaitFocusNamed("addToCart"));
    expectRing("focus-ring-add-to-cart");
    key(Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(awaitFocusNamed("productCard"));
    EXPECT_EQ(focused()->property("product").value<ProductView>().slug(), first)
        << "back on another tile than the one that opened the page";
    expectRing("focus-ring-tile-after-back");

    _navigation->openCheckout();
    ASSERT_NE(awaitNamed("addressStep"), nullptr);
    settle();
    for (const auto& [field, text] : {std::pair{"nameField", "Ann"}, {"cityField", "Oulu"},
                                      {"streetField", "Main St 1"}})
        QuickFixture::findNamed(named(field), "textInput")->setProperty("text", text);
    QuickFixture::findNamed(named("streetField"), "textInput")
        ->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    ASSERT_TRUE(awaitFocusNamed("shipOption_pickup"));
    expectRing("focus-ring-delivery-option");
    key(Qt::Key_Down);
    ASSERT_TRUE(awaitFocusNamed("shipOption_standard"));
    EXPECT_TRUE(focused()->property("selected").toBool()) << "the choice did not follow";
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_TRUE(awaitFocusNamed("reviewButton"));
    expectRing("focus-ring-filled-button");
    key(Qt::Key_Return);
    ASSERT_TRUE(awaitFocusNamed("placeOrderButton"));
    expectRing("focus-ring-place-order");
    key(Qt::Key_Return);
    ASSERT_TRUE(awaitFocusNamed("successPanel"));
    expectRing("focus-ring-success-panel");
}

// The catalogue error screen opens with the focus on "Try again", ring and all: a keyboard
// customer sees where Space goes.
TEST_P(FocusRing, ShowsOnTryAgainWhenTheCatalogueCannotBeLoaded) {
    // No cached catalogue, and a server that closes every connection: the error screen.
    _app = std::make_unique<test::AppWindow>(GetParam());
    ASSERT_EQ(_app->start(TOVOKESTA_APP_LIBRARY), 0);
    _app->window().requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return focused() && focused()->property("text").toString() == "Try again";
    }, 20'000)) << "the focus is on " << describeFocus(focused());
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    QQuickItem* item = focused();
    auto* frame = item->property("background").value<QQuickItem*>();
    const QImage image = test::settledGrab(_app->window());
    const auto lowest = ringContrast(image, frame ? frame : item);
    EXPECT_TRUE(lowest.has_value()) << "no focus ring on Try again";
    if (lowest) {
        EXPECT_GE(*lowest, 3.0);
    }
    screenshot("focus-ring-try-again");
}

// After a click, the control the app gives the focus to shows no ring: a mouse user would take
// it for a choice of their own.
TEST_P(FocusRing, DoesNotShowWhereTheAppPutsTheFocusAfterAClick) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    _navigation->openCheckout();
    ASSERT_NE(awaitNamed("addressStep"), nullptr);
    settle();
    for (const auto& [field, text] : {std::pair{"nameField", "Ann"}, {"cityField", "Oulu"},
                                      {"streetField", "Main St 1"}})
        QuickFixture::findNamed(named(field), "textInput")->setProperty("text", text);
    const auto clickNamed = [&](const char* name) {
        QQuickItem* item = awaitNamed(name);
        ASSERT_NE(item, nullptr);
        // Scrolled to, as a mouse user scrolls before a click.
        QQuickItem* body = named("checkoutBody");
        auto* content = body->property("contentItem").value<QQuickItem*>();
        const double bottom = item->mapToItem(content, QPointF(0, item->height())).y();
        body->setProperty("contentY", std::max(0.0, bottom - body->height()));
        settle();
        test::tapItem(_app->window(), item);
    };
    ASSERT_NO_FATAL_FAILURE(clickNamed("continueButton"));
    ASSERT_TRUE(awaitFocusNamed("shipOption_pickup"));
    expectNoRing("the delivery step opened by a click");
    ASSERT_NO_FATAL_FAILURE(clickNamed("reviewButton"));
    ASSERT_TRUE(awaitFocusNamed("placeOrderButton"));
    expectNoRing("the review opened by a click");
    ASSERT_NO_FATAL_FAILURE(clickNamed("placeOrderButton"));
    ASSERT_TRUE(awaitFocusNamed("successPanel"));
    expectNoRing("the order placed by a click");
}

// The page follows the focus: each control that Tab reaches on the checkout's address step
// shows whole, each step opens at its top with its first control shown, and the newest order
// shows after "View in account".
TEST_P(FocusRing, ThePageFollowsTheFocus) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    // Whole, or its top when it is taller than the view.
    const auto shownIn = [&](const char* view) {
        QQuickItem* item = focused();
        QQuickItem* scroller = named(view);
        if (!item || !scroller) return ::testing::AssertionFailure() << "nothing to look at";
        const QRectF area = sceneRect(scroller);
        QRectF box = sceneRect(item);
        box.setHeight(std::min(box.height(), area.height()));
        if (area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << describeFocus(item) << " at y " << box.top() << " to " << box.bottom()
               << ", outside " << view << " from " << area.top() << " to " << area.bottom();
    };
    _navigation->openCheckout();
    ASSERT_NE(awaitNamed("addressStep"), nullptr);
    settle();
    for (const auto& [field, text] : {std::pair{"nameField", "Ann"}, {"cityField", "Oulu"},
                                      {"streetField", "Main St 1"}})
        QuickFixture::findNamed(named(field), "textInput")->setProperty("text", text);
    ASSERT_TRUE(awaitFocusNamed("textInput"));
    for (int presses = 0; presses < 4; ++presses) {
        key(Qt::Key_Tab);
        settle();
        EXPECT_TRUE(shownIn("checkoutBody")) << "after Tab " << presses + 1;
    }
    ASSERT_TRUE(awaitFocusNamed("continueButton"));
    key(Qt::Key_Return);
    ASSERT_TRUE(awaitFocusNamed("shipOption_pickup"));
    settle();
    EXPECT_TRUE(shownIn("checkoutBody")) << "the delivery step's first option";
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_TRUE(awaitFocusNamed("reviewButton"));
    key(Qt::Key_Return);
    ASSERT_TRUE(awaitFocusNamed("placeOrderButton"));
    settle();
    EXPECT_TRUE(shownIn("checkoutBody")) << "the review's Place order";
    key(Qt::Key_Return);
    ASSERT_TRUE(awaitFocusNamed("successPanel"));
    key(Qt::Key_Tab);
    ASSERT_TRUE(awaitFocusNamed("viewInAccount"));
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return focused() && !focused()->property("orderId").toString().isEmpty();
    }, 5'000)) << "the focus is on " << describeFocus(focused());
    settle();
    EXPECT_TRUE(shownIn("accountList")) << "the newest order";
    expectRing("focus-ring-order-card");

    // The reset dialog opens on Cancel, and Escape gives the focus back to its button; both
    // show the ring, the page follows.
    QQuickItem* reset = named("resetButton");
    ASSERT_NE(reset, nullptr);
    reset->forceActiveFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(shownIn("accountList")) << "the reset button";
    {
        const WarningLog log;
        key(Qt::Key_Return);
        ASSERT_TRUE(awaitFocusNamed("cancelReset"));
        expectRing("focus-ring-dialog-button");
        EXPECT_FALSE(log.warnings().join("\n").contains("Binding loop"))
            << log.warnings().join("\n").toStdString();
    }
    key(Qt::Key_Escape);
    ASSERT_TRUE(awaitFocusNamed("resetButton"));
    expectRing("focus-ring-outlined-button");
}

// Tab walks the Account page top to bottom as drawn: the profile, the loyalty link, every order
// card, then the reset.
TEST_P(FocusRing, TabWalksTheAccountPageInTheOrderItIsDrawn) {
    Json orders = Json::array();
    for (int i = 3; i > 0; --i) {
        orders.push_back({{"id", "TK-" + std::to_string(i)}, {"date", "2025-03-05T10:00:00.000Z"},
                          {"shippingLabel", "Standard"},
                          {"lines", {{{"slug", "beans"}, {"name", "House Beans"}, {"emoji", "☕"},
                                      {"price", 5.0}, {"qty", 1}}}},
                          {"subtotal", 5.0}, {"total", 5.0}, {"pointsEarned", 5}});
    }
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(GetParam(), products, config, {{"tk-orders", orders.dump()}}));
    _app->window().requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return _app->window().isActive(); }, 5'000));
    showTab(TabNotifier::Account);
    QQuickItem* list = named("accountList");
    ASSERT_NE(list, nullptr);
    auto* content = list->property("contentItem").value<QQuickItem*>();
    // From the page's first field, Tab until the focus leaves the page.
    QuickFixture::findNamed(named("profileName"), "textInput")->forceActiveFocus(Qt::TabFocusReason);
    QStringList walked;
    double lastTop = -1e9;
    for (int presses = 0; presses < 30 && focused() && content->isAncestorOf(focused());
         ++presses) {
        const QString id = focused()->property("orderId").toString();
        walked << (id.isEmpty() ? focused()->objectName() : id);
        const double top = focused()->mapToItem(content, QPointF(0, 0)).y();
        EXPECT_GE(top, lastTop) << walked.join(", ").toStdString() << ": above the one before";
        lastTop = top;
        key(Qt::Key_Tab);
        settle();
    }
    EXPECT_EQ(walked.filter("TK-"), QStringList({"TK-3", "TK-2", "TK-1"}))
        << walked.join(", ").toStdString();
    ASSERT_FALSE(walked.isEmpty());
    EXPECT_EQ(walked.last(), "resetButton") << walked.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, FocusRing, ::testing::Values(kUsualWindow, kSmallestWindow),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

// ---- The text fields as assistive tools read them -------------------------------------------

// Every text input that shows in `root`.
std::vector<QQuickItem*> shownInputs(QQuickItem* root) {
    std::vector<QQuickItem*> inputs;
    QuickFixture::find(root, [&](QQuickItem* item) {
        if (item->isVisible() && item->inherits("QQuickTextInput")) inputs.push_back(item);
        return false;
    });
    return inputs;
}

// Asks every field for its pieces at, before and after every offset, in range and past both
// ends, with every boundary: each answer comes back at once (a hang stops the case through the
// hang watchdog with its stacks) and is part of the typed text, never the hint.
void checkTextQueries(QQuickItem* input, qint64& slowestMs) {
    const QString typed = input->property("text").toString();
    SCOPED_TRACE(input->property("placeholderText").toString().toStdString() + " holding \"" +
                 typed.toStdString() + "\"");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(input);
    ASSERT_NE(iface, nullptr);
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, -1), typed);
    EXPECT_EQ(text->characterCount(), typed.size());
    const auto length = int(typed.size());
    for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                QAccessible::LineBoundary, QAccessible::NoBoundary}) {
        for (int offset = -2; offset <= length + 2; ++offset) {
            int start = -9, end = -9;
            QElapsedTimer clock;
            clock.start();
            const QString at = text->textAtOffset(offset, boundary, &start, &end);
            const QString before = text->textBeforeOffset(offset, boundary, &start, &end);
            const QString after = text->textAfterOffset(offset, boundary, &start, &end);
            slowestMs = std::max(slowestMs, clock.elapsed());
            for (const QString& piece : {at, before, after})
                EXPECT_TRUE(typed.contains(piece)) << piece.toStdString();
            EXPECT_TRUE(0 <= start && start <= end && end <= length) << start << " " << end;
        }
        int start = -9, end = -9;
        text->attributes(0, &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, length) << "the attribute run leaves typed text out";
    }
    // At the caret after the last character, the line is the whole typed line.
    int start = -9, end = -9;
    EXPECT_EQ(text->textAtOffset(length, QAccessible::LineBoundary, &start, &end), typed);
}

TEST_F(Pages, EveryFieldAnswersEveryTextQueryWithItsTypedText) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config, {{"tk-cart", R"({"beans":2})"}}));
    qint64 slowestMs = 0;
    // The address form, typed into in part, and the Account's profile.
    _navigation->openCheckout();
    ASSERT_NE(awaitNamed("addressStep"), nullptr);
    settle();
    QuickFixture::findNamed(named("cityField"), "textInput")->setProperty("text", "Oulu");
    QuickFixture::findNamed(named("streetField"), "textInput")
        ->setProperty("text", "Harbour Lane 7 ");
    const auto checkout = shownInputs(named("checkoutPage"));
    ASSERT_EQ(checkout.size(), 4u);
    for (QQuickItem* input : checkout) ASSERT_NO_FATAL_FAILURE(checkTextQueries(input, slowestMs));
    _navigation->back();
    settle();
    showTab(TabNotifier::Account);
    QuickFixture::findNamed(named("profileName"), "textInput")->setProperty("text", "Väinö 🛒");
    const auto account = shownInputs(named("accountPage"));
    ASSERT_EQ(account.size(), 2u);
    for (QQuickItem* input : account) ASSERT_NO_FATAL_FAILURE(checkTextQueries(input, slowestMs));
    // Far below a hang, far above a slow machine's answer.
    EXPECT_LT(slowestMs, 2'000);
}

// ---- The side menu's focus ring ------------------------------------------------------------

TEST_F(Pages, TheSideMenuShowsItsFocusRingOnlyWhenOpenedFromTheKeyboard) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config));
    QQuickItem* menuButton = named("menuButton");
    ASSERT_NE(menuButton, nullptr);
    auto* menu = named("shopPage")->findChild<QObject*>("sideMenu");
    ASSERT_NE(menu, nullptr);
    const auto selectedEntry = [&]() -> QQuickItem* {
        return named("menuEntryShop");
    };
    const auto closeMenu = [&] {
        QMetaObject::invokeMethod(menu, "close");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }, 5'000));
        ASSERT_NO_FATAL_FAILURE(awaitFrame());
    };

    // By mouse: the entry has the focus, without the ring.
    test::tapItem(_app->window(), menuButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 5'000));
    QQuickItem* entry = selectedEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->hasActiveFocus());
    EXPECT_FALSE(entry->property("visualFocus").toBool()) << "a focus ring after a mouse press";
    screenshot("menu-by-mouse");
    ASSERT_NO_FATAL_FAILURE(closeMenu());

    // The closed menu gave the focus back to its button, without the ring after a mouse press.
    EXPECT_TRUE(menuButton->hasActiveFocus());
    EXPECT_FALSE(menuButton->property("visualFocus").toBool());

    // From the keyboard: Shift+Tab and Tab back to the button, and Return.
    QTest::keyClick(&_app->window(), Qt::Key_Backtab);
    QTest::keyClick(&_app->window(), Qt::Key_Tab);
    ASSERT_TRUE(menuButton->property("visualFocus").toBool());
    QTest::keyClick(&_app->window(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 5'000));
    entry = selectedEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->hasActiveFocus());
    EXPECT_TRUE(entry->property("visualFocus").toBool()) << "no focus ring from the keyboard";
    ASSERT_NO_FATAL_FAILURE(closeMenu());

    // Opened any other way (an edge drag, after a press of the pointer): no ring.
    QTest::mouseClick(&_app->window(), Qt::LeftButton, {}, QPoint(_app->window().width() / 2, 20));
    QMetaObject::invokeMethod(menu, "open");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 5'000));
    entry = selectedEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->property("visualFocus").toBool()) << "a focus ring after a drag";
}

// ---- What the start builds ----------------------------------------------------------------

// The four tab pages are alive from the start, but their side menus are not shown: each
// menu's content waits for the first opening of that menu.
TEST_F(Pages, TheStartBuildsNoClosedSideMenu) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config));
    // A closed drawer's items are in no scene, only in the objects below the root.
    const auto builtMenus = [&] {
        return _app->root()->findChildren<QQuickItem*>("menuTier").size();
    };
    EXPECT_EQ(builtMenus(), 0) << "side menus built before they were opened";

    // The menu opened on one page is built there, and only there.
    auto* menu = named("shopPage")->findChild<QObject*>("sideMenu");
    ASSERT_NE(menu, nullptr);
    QMetaObject::invokeMethod(menu, "open");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 5'000));
    EXPECT_NE(named("menuTier"), nullptr);
    EXPECT_EQ(builtMenus(), 1);
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    screenshot("menu-opened");
}

// The Account tab's reset confirmation is made when the customer first asks for it, and kept
// for later: the start makes none.
TEST_F(Pages, TheResetConfirmationIsMadeWhenFirstAskedFor) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config));
    const auto dialogs = [&] { return _app->root()->findChildren<QObject*>("confirmReset"); };
    EXPECT_TRUE(dialogs().isEmpty()) << "the reset confirmation was made at start";

    ASSERT_NO_FATAL_FAILURE(showTab(TabNotifier::Account));
    QPointer<QObject> first;
    for (int asked = 1; asked <= 2; ++asked) {
        press(awaitNamed("resetButton"));
        ASSERT_EQ(dialogs().size(), 1) << "asked " << asked << " times";
        QObject* dialog = dialogs().first();
        if (asked == 1) first = dialog;
        EXPECT_EQ(dialog, first.data()) << "the confirmation was made again";
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 5'000));
        if (asked == 1) screenshot("reset-confirmation");
        press(awaitNamed("cancelReset"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 5'000));
    }
}

// The Shop banner is drawn from cream in its top left corner to paper in its bottom right, the
// colour changing along the diagonal. Read off the window in the margins around its text, at
// the smallest window, where the banner is tallest for its width and the diagonal furthest
// from the horizontal.
TEST_F(Pages, TheShopBannerRunsFromCreamToPaperAlongItsDiagonal) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kSmallestWindow, products, config));
    QQuickItem* banner = named("shopBanner");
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
// rounded corners: the card's fill tinted with the style's ripple colour. The highlight goes
// when the pointer leaves.
TEST_F(Pages, AProductCardUnderThePointerIsHighlightedInsideItsCorners) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config));
    QQuickWindow& window = _app->window();
    // The grid starts below the chip rows, which take their height once every label is
    // measured, a slice at a time.
    QObject* rows = named("shopPage")->findChild<QObject*>("chipRows");
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->property("measured").toBool(); }, 20'000));
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    // A card without the keyboard focus (the first one has it at start, and shows it).
    QQuickItem* card = nullptr;
    QuickFixture::find(window.contentItem(), [&](QQuickItem* item) {
        if (!item->isVisible() || item->objectName() != "productName") return false;
        QQuickItem* itsCard = enclosing(item, "ProductCard");
        if (itsCard && !itsCard->hasActiveFocus()) card = itsCard;
        return card != nullptr;
    });
    ASSERT_NE(card, nullptr);
    QQuickItem* ripple = QuickFixture::find(
        card, [](QQuickItem* item) { return item->inherits("QQuickMaterialRipple"); });
    ASSERT_NE(ripple, nullptr);
    const QColor cardFill = test::themeColour(*qmlEngine(card), "cardBackground");
    const QColor tint = ripple->property("color").value<QColor>();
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
    QQuickItem* add = QuickFixture::findNamed(card, "addButton");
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

// The member card's face is the only drawing of shapes: the module for it is loaded when the
// Loyalty page first shows, not with the app, and the face is kept from then on. The card's
// barcode is worked out then too.
TEST_F(Pages, TheMemberCardsFaceAndBarcodeAreMadeWhenTheLoyaltyPageFirstShows) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config));
    EXPECT_FALSE(test::libraryLoaded("libQt6QuickShapes"));
    EXPECT_EQ(named("memberCardFace"), nullptr);
    QQuickItem* barcode = QuickFixture::findNamed(_app->window().contentItem(), "barcode");
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(barcode->property("modules").toInt(), 0) << "the hidden barcode was worked out";

    ASSERT_NO_FATAL_FAILURE(showTab(TabNotifier::Loyalty));
    const QPointer<QQuickItem> face = awaitNamed("memberCardFace");
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(test::libraryLoaded("libQt6QuickShapes"));
    // Start C, six pairs of digits, the check and the stop.
    EXPECT_EQ(barcode->property("modules").toInt(), 101);
    const QQuickItem* card = named("memberCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(face->size(), card->size());

    ASSERT_NO_FATAL_FAILURE(showTab(TabNotifier::Shop));
    ASSERT_NO_FATAL_FAILURE(showTab(TabNotifier::Loyalty));
    EXPECT_EQ(named("memberCardFace"), face.data());
}

// ---- A catalogue of many delivery options ----------------------------------------------------

// The delivery step of a catalogue of 20,000 options builds only the tiles near the view, and
// every option can still be chosen.
TEST_F(Pages, TheDeliveryStepOfTwentyThousandOptionsBuildsOnlyTheTilesNearTheView) {
    auto [products, configuration] = layoutCatalogue();
    Json options = Json::array();
    for (int i = 0; i < 20'000; ++i)
        options.push_back({{"id", "o" + std::to_string(i)},
                           {"label", "Option " + std::to_string(i)},
                           {"emoji", "📦"},
                           {"eta", "1–2 working days"},
                           {"cost", 1.0}});
    configuration["shipping"] = options;
    ASSERT_NO_FATAL_FAILURE(
        open(kUsualWindow, products, configuration, {{"tk-cart", R"({"beans":2})"}}));
    _navigation->openCheckout();
    ASSERT_NE(awaitNamed("addressStep"), nullptr);
    settle();
    ASSERT_NO_FATAL_FAILURE(continueToReview("Ann", "Oulu", "Main St 1", [&] {
        QQuickItem* step = named("deliveryStep");
        // The option tiles built and shown, by id.
        const auto builtTiles = [&] {
            QStringList ids;
            QuickFixture::find(step, [&](QQuickItem* item) {
                if (item->isVisible() && item->objectName().startsWith("shipOption_"))
                    ids << item->objectName().mid(11);
                return false;
            });
            return ids;
        };
        const auto focusedTile = [&] {
            QQuickItem* item = _app->window().activeFocusItem();
            return item ? item->objectName() : QString();
        };
        ASSERT_NO_FATAL_FAILURE(awaitFrame());
        screenshot("checkout-20000-options");
        EXPECT_TRUE(builtTiles().contains("o0"));
        EXPECT_LE(builtTiles().size(), 40);

        // Tab walks from the first option on through the list, which follows the focus, and so
        // does the page: the focused tile shows whole.
        QQuickItem* body = named("checkoutBody");
        ASSERT_NE(body, nullptr);
        const auto shownWhole = [&](QQuickItem* item) {
            const QRectF view = body->mapRectToScene(QRectF(0, 0, body->width(), body->height()));
            return view.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
        };
        EXPECT_EQ(focusedTile(), "shipOption_o0");
        for (int i = 1; i <= 60; ++i) {
            QTest::keyClick(&_app->window(), Qt::Key_Down);
            ASSERT_EQ(focusedTile(), "shipOption_o" + QString::number(i));
            ASSERT_TRUE(shownWhole(_app->window().activeFocusItem())) << "option " << i;
        }
        EXPECT_LE(builtTiles().size(), 40);
        // The options are one stop of the tab chain: Tab leaves them for the step's buttons,
        // and Shift+Tab comes back to the chosen one.
        QTest::keyClick(&_app->window(), Qt::Key_Tab);
        EXPECT_EQ(_app->window().activeFocusItem()->property("text").toString(), "← Back");
        QTest::keyClick(&_app->window(), Qt::Key_Backtab);
        EXPECT_EQ(focusedTile(), "shipOption_o60");
        // End reaches the last option at once, chosen.
        QTest::keyClick(&_app->window(), Qt::Key_End);
        EXPECT_EQ(focusedTile(), "shipOption_o19999");
        EXPECT_LE(builtTiles().size(), 40);
        QTest::keyClick(&_app->window(), Qt::Key_Home);
        EXPECT_EQ(focusedTile(), "shipOption_o0");

        // The last option, at the end of the list, is chosen as any other.
        QQuickItem* list = named("shipOptionList");
        ASSERT_NE(list, nullptr);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        ASSERT_TRUE(QTest::qWaitFor([&] { return builtTiles().contains("o19999"); }, 5'000))
            << builtTiles().join(", ").toStdString();
        EXPECT_LE(builtTiles().size(), 40);
        QQuickItem* last = named("shipOption_o19999");
        ASSERT_NE(last, nullptr);
        press(last);
        EXPECT_TRUE(last->property("checked").toBool());
    }));
    EXPECT_NE(named("reviewStep"), nullptr);
}

}  // namespace
}  // namespace tk
