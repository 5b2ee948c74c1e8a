// SPDX-License-Identifier: MIT
// The Cart tab and the side menu, end to end: the real app in the real engine under Xvfb
// against the local HTTPS catalogue server, driven by mouse and by keyboard alone. The links
// of the menu reach a test plug-in that records them.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "cart_page_view.h"
#include "catalog_server_control.h"
#include "main_frame_view.h"
#include "order_summary_view.h"
#include "screenshot.h"
#include "shop_window.h"
#include "side_menu_view.h"
#include "url_recorder.h"

namespace tk::e2e {
namespace {

// Seeds a shop's stored cart and orders, starts the app on them and checks what the window then
// shows after clicks, drags and key presses. Each test goes through open(), which writes the
// preferences file before the shop is built, because SetUp() has by then pointed the environment
// at a temporary folder and a running server. The helpers look items up in the live scene by
// object name, text or tab page, and read their properties. Since the scene changes
// asynchronously, tests poll with await after an action and look rows up again instead of holding
// on to old ones.
const QString kCatalogDir = QStringLiteral(TOVOKESTA_SOURCE_DIR "/catalog/data");
const QString kContactLink = QStringLiteral("mailto:hello@shop.example.com?subject=TovoKesta%20app");
const QString kWebLink = QStringLiteral("https://shop.example.com/tovokesta");

// A shop started on a preferences file holding `cart` (and `orders`), with its own server.
class CartAndMenu : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        QDir root(_dir.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("runtime")));
        // The runtime folder must be private to its owner, as XDG_RUNTIME_DIR requires; mkpath
        // alone leaves the mode to the umask.
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        // These must be set before the shop is built in open(). XDG_DATA_HOME also keeps the test
        // away from the preferences of the user who runs it.
        qputenv("XDG_RUNTIME_DIR", root.filePath(QStringLiteral("runtime")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toLocal8Bit());
        _server = std::make_unique<CatalogServerControl>(root.filePath(QStringLiteral("server")),
                                                         kCatalogDir);
        // The base URL and the CA path come out of start(), so the two catalogue variables can be
        // filled in only after it.
        _server->start();
        qputenv("TOVOKESTA_CATALOG_URL", _server->baseUrl().toUtf8());
        qputenv("TOVOKESTA_CATALOG_CA", _server->caFile().toLocal8Bit());
    }

    // The recorder was built on the shop's engine, so it goes first. The server and the folder
    // outlive both: they are members destroyed with the fixture, in reverse order of declaration,
    // so the server stops before its folder is deleted.
    void TearDown() override {
        _recorder.reset();
        _shop.reset();
    }

    // Both arguments are JSON text and are stored as strings, not as nested objects: a cart of {}
    // ends up in the file as "tkprefs.tk-cart":"{}". A failed ASSERT here leaves just this
    // function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void open(const std::string& cart, const std::string& orders = "[]") {
        nlohmann::ordered_json prefs;
        prefs["tkprefs.tk-cart"] = cart;
        prefs["tkprefs.tk-orders"] = orders;
        // The "data" part has to match the XDG_DATA_HOME folder chosen in SetUp().
        const QString file = _dir.filePath(QStringLiteral(
            "data/" TOVOKESTA_COMPANY_NAME "/" TOVOKESTA_PRODUCT_NAME "/preferences.json"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(QByteArray::fromStdString(prefs.dump()));
        // Closing flushes the file, so the shop built next finds the whole text on disk.
        out.close();
        try {
            _shop = std::make_unique<ShopWindow>();
        } catch (const std::exception& error) {
            // Turns a shop that fails to start into a test failure that carries its message.
            FAIL() << error.what();
        }
        _recorder = std::make_unique<UrlRecorder>(_shop->engine());
        // The helpers below look for the tab pages without a null check, so no test may go on
        // before the main frame is up.
        ASSERT_TRUE(await([&] { return _shop->screen() == Screen::MainFrame; }));
    }

    // The shop's pages in its window.
    test::MainFrameView frame() const { return test::MainFrameView(content()); }
    test::CartPageView cartPage() const { return test::CartPageView(content()); }
    test::OrderSummaryView summary() const { return test::OrderSummaryView(content()); }
    test::SideMenuView sideMenu() const { return test::SideMenuView(content()); }
    QQuickItem* content() const { return _shop->quickWindow()->contentItem(); }

    int tab() const { return frame().shownTab(); }
    QQuickItem* shownPage() const { return frame().shownTabPage(); }
    QList<QQuickItem*> cartRows() const { return cartPage().lines(); }
    QString badge() const { return frame().shownBadgeText(); }
    // The cart summary's rows as drawn, label and value, top to bottom.
    using Summary = QList<QPair<QString, QString>>;
    Summary summaryShown() const {
        QQuickItem* panel = cartPage().summaryPanel();
        return panel ? test::OrderSummaryView::shownRows(panel) : Summary();
    }
    void checkCartSummary(const std::string& orders, const Summary& expected);
    std::string summaryText() const {
        QStringList lines;
        for (const auto& [label, value] : summaryShown()) lines << label + " | " + value;
        return lines.join(QStringLiteral("; ")).toStdString();
    }
    bool menuOpen() const { return sideMenu().shows(); }
    // Open and done sliding in.
    bool menuSettled() const { return sideMenu().settled(); }

    void clickNavigation(const QString& label) {
        auto* bar = frame().navigationBar();
        _shop->click(_shop->findVisible([&](QQuickItem* item) {
            return bar->isAncestorOf(item) && item->property("text").toString() == label;
        }));
    }

    // Presses Tab until `wanted` holds for the item with the keyboard focus; gives whether it did.
    bool tabTo(const std::function<bool(QQuickItem*)>& wanted) {
        // The window gets the keyboard as a user gives it one: Xvfb has no window manager to
        // activate it.
        QQuickWindow* window = _shop->quickWindow();
        if (!window->isActive()) {
            window->requestActivate();
            if (!await([&] { return window->isActive(); }, 2'000)) return false;
        }
        for (int presses = 0; presses < 80; ++presses) {
            QQuickItem* focus = _shop->quickWindow()->activeFocusItem();
            if (focus && focus->isVisible() && wanted(focus)) return true;
            QTest::keyClick(_shop->quickWindow(), Qt::Key_Tab);
        }
        return false;
    }
    // Presses Tab until the item with the keyboard focus is one `is` tells, within `within`
    // when given.
    bool tabToOne(bool (*is)(const QQuickItem*), QQuickItem* within = nullptr) {
        return tabTo([&](QQuickItem* item) {
            return is(item) && (!within || within->isAncestorOf(item));
        });
    }
    void key(Qt::Key key) { QTest::keyClick(_shop->quickWindow(), key); }

    void screenshot(const QString& name) {
        test::saveScreenshot(*_shop->quickWindow(), name);
    }

    QTemporaryDir _dir;
    std::unique_ptr<CatalogServerControl> _server;
    std::unique_ptr<ShopWindow> _shop;
    std::unique_ptr<UrlRecorder> _recorder;
};

// Seven grills, one skillet and two of a product the catalogue no longer has.
const std::string kCart = R"({"ember-kettle-grill":7,"cast-iron-skillet":1,"retired-thing":2})";

TEST_F(CartAndMenu, RemoveAndMinusAtOneRemoveLinesAndTheBadgeKeepsTheRetiredEntry) {
    ASSERT_NO_FATAL_FAILURE(open(kCart));
    EXPECT_EQ(badge(), "10");
    clickNavigation(QStringLiteral("Cart"));
    ASSERT_TRUE(await([&] { return tab() == 1 && cartRows().size() == 2; }));
    // The rows and the totals follow the same store change, not necessarily in the same frame.
    EXPECT_TRUE(await([&] {
        return _shop->visibleWithText(QString::fromUtf8("€1082.90")) != nullptr;  // 7 × 149 + 39.90
    }));

    _shop->click(cartPage().removeButtonOf(cartRows()[0]));  // the grills, at 7
    ASSERT_TRUE(await([&] { return cartRows().size() == 1; }));
    EXPECT_EQ(badge(), "3");
    _shop->click(cartPage().minusOf(cartRows()[0]));  // the skillet, at 1
    ASSERT_TRUE(await([&] { return cartRows().isEmpty(); }));
    EXPECT_NE(_shop->visibleWithText(QStringLiteral("Cart is empty")), nullptr);
    EXPECT_EQ(badge(), "2");  // the retired entry still counts

    _shop->click(_shop->visibleWithText(QStringLiteral("Browse the shop")));
    EXPECT_TRUE(await([&] { return tab() == 0; }));
}

TEST_F(CartAndMenu, RemoveAndMinusFromTheKeyboardAlone) {
    ASSERT_NO_FATAL_FAILURE(open(kCart));
    ASSERT_TRUE(tabTo([](QQuickItem* item) {
        return item->property("index").isValid() && item->property("index").toInt() == 1 &&
               item->inherits("QQuickAbstractButton");
    })) << "the Cart destination takes no keyboard focus";
    key(Qt::Key_Return);
    ASSERT_TRUE(await([&] { return tab() == 1 && cartRows().size() == 2; }));

    ASSERT_TRUE(tabToOne(&test::CartPageView::isRemoveButton, cartRows()[0]));
    key(Qt::Key_Space);
    ASSERT_TRUE(await([&] { return cartRows().size() == 1; }));
    ASSERT_TRUE(tabToOne(&test::CartPageView::isMinus, cartRows()[0]));
    key(Qt::Key_Return);
    ASSERT_TRUE(await([&] { return cartRows().isEmpty(); }));
    EXPECT_EQ(badge(), "2");
}

TEST_F(CartAndMenu, MenuOnTheCartPageMarksCartAndLoyaltySwitchesTabAndCloses) {
    ASSERT_NO_FATAL_FAILURE(open(kCart, R"([{"id":"TK-1","pointsEarned":620}])"));
    clickNavigation(QStringLiteral("Cart"));
    ASSERT_TRUE(await([&] { return tab() == 1; }));
    screenshot(QStringLiteral("cart-with-discount"));
    auto* cartPage = shownPage();

    _shop->click(sideMenu().menuButtonOf(cartPage));
    ASSERT_TRUE(await([&] { return menuSettled(); }));
    screenshot(QStringLiteral("side-menu"));
    const QStringList entries{"Shop", "Cart", "Account", "Loyalty"};
    for (const QString& entry : entries) {
        auto* item = sideMenu().entry(entry);
        ASSERT_NE(item, nullptr) << entry.toStdString();
        EXPECT_EQ(test::SideMenuView::isSelected(item), entry == QStringLiteral("Cart"))
            << entry.toStdString();
    }
    EXPECT_NE(_shop->visibleWithText(QString::fromUtf8("Silver · 620 points")), nullptr);
    EXPECT_NE(_shop->visibleWithText(QString::fromUtf8("−5% on every order")), nullptr);

    _shop->click(sideMenu().entry(QStringLiteral("Loyalty")));
    EXPECT_TRUE(await([&] { return tab() == 3 && !menuOpen(); }));
    EXPECT_EQ(frame().tabPageItems().value(1), cartPage);
}

TEST_F(CartAndMenu, LinksReachThePluginAndLeaveTheMenuOpen) {
    ASSERT_NO_FATAL_FAILURE(open("{}"));
    _shop->click(sideMenu().menuButtonOf(shownPage()));
    ASSERT_TRUE(await([&] { return menuSettled(); }));
    _shop->click(sideMenu().contactLink());
    _shop->click(sideMenu().webLink());
    ASSERT_TRUE(await([&] { return _recorder->links().size() == 2; }));
    EXPECT_EQ(_recorder->links(), QStringList({kContactLink, kWebLink}));
    QTest::qWait(400);
    EXPECT_TRUE(menuOpen());
    EXPECT_EQ(tab(), 0);
}

TEST_F(CartAndMenu, MenuFromTheKeyboardAlone) {
    ASSERT_NO_FATAL_FAILURE(open(kCart));
    ASSERT_TRUE(tabToOne(&test::SideMenuView::isMenuButton, shownPage()));
    key(Qt::Key_Return);
    ASSERT_TRUE(await([&] { return menuSettled(); }));
    ASSERT_TRUE(tabToOne(&test::SideMenuView::isContactLink));
    key(Qt::Key_Space);
    ASSERT_TRUE(tabToOne(&test::SideMenuView::isWebLink));
    key(Qt::Key_Return);
    ASSERT_TRUE(await([&] { return _recorder->links().size() == 2; }));
    EXPECT_EQ(_recorder->links(), QStringList({kContactLink, kWebLink}));
    EXPECT_TRUE(menuOpen());

    key(Qt::Key_Escape);
    ASSERT_TRUE(await([&] { return !menuOpen(); }));

    ASSERT_TRUE(tabToOne(&test::SideMenuView::isMenuButton, shownPage()));
    key(Qt::Key_Space);
    ASSERT_TRUE(await([&] { return menuSettled(); }));
    ASSERT_TRUE(tabTo([](QQuickItem* item) {
        return test::SideMenuView::isEntry(item, QStringLiteral("Loyalty"));
    }));
    key(Qt::Key_Return);
    EXPECT_TRUE(await([&] { return tab() == 3 && !menuOpen(); }));
}

// A drag from the window's right edge opens the shown page's menu, also where the page's
// scroll bar lies along that edge (the empty cart's page has nothing to scroll).
TEST_F(CartAndMenu, AnEdgeDragOpensOnlyTheShownPagesMenu) {
    ASSERT_NO_FATAL_FAILURE(open("{}"));
    clickNavigation(QStringLiteral("Cart"));
    ASSERT_TRUE(await([&] { return tab() == 1; }));
    QQuickWindow* window = _shop->quickWindow();
    const int y = window->height() / 2;
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(window->width() - 2, y));
    for (int x = window->width() - 10; x > window->width() - 300; x -= 10) {
        QTest::mouseMove(window, QPoint(x, y), 10);
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(window->width() - 300, y));
    ASSERT_TRUE(await([&] { return menuSettled(); }));
    const QList<QQuickItem*> pages = frame().tabPageItems();
    ASSERT_EQ(pages.size(), 4);
    for (int index = 0; index < pages.size(); ++index) {
        QObject* menu = test::SideMenuView::of(pages[index]);
        ASSERT_NE(menu, nullptr) << index;
        EXPECT_EQ(test::SideMenuView::position(menu), index == 1 ? 1.0 : 0.0)
            << "the menu of page " << index;
    }
}

// Every tab page has its own drawer; only the shown page's drawer answers an edge drag, so a
// drag never opens the menu of a hidden page.
TEST_F(CartAndMenu, OnlyTheShownPagesMenuTakesEdgeDrags) {
    ASSERT_NO_FATAL_FAILURE(open("{}"));
    for (int shown : {1, 2}) {
        clickNavigation(shown == 1 ? QStringLiteral("Cart") : QStringLiteral("Account"));
        ASSERT_TRUE(await([&] { return tab() == shown; }));
        const QList<QQuickItem*> pages = frame().tabPageItems();
        ASSERT_EQ(pages.size(), 4);
        for (int index = 0; index < pages.size(); ++index) {
            QObject* menu = test::SideMenuView::of(pages[index]);
            ASSERT_NE(menu, nullptr) << index;
            EXPECT_EQ(test::SideMenuView::takesDrags(menu), index == shown)
                << "the menu of page " << index << " with page " << shown << " shown";
        }
    }
}

// The summary as drawn, and a line at a quantity above one (its total and unit price differ):
// three smoke chip samplers at €14.50 and one dark roast at €25.00. The app's process-wide
// state keeps each store in a case of its own.
void CartAndMenu::checkCartSummary(const std::string& orders, const Summary& expected) {
    ASSERT_NO_FATAL_FAILURE(open(R"({"smoke-chip-sampler":3,"lakeside-dark-roast":1})", orders));
    clickNavigation(QStringLiteral("Cart"));
    ASSERT_TRUE(await([&] { return tab() == 1 && cartRows().size() == 2; }));
    EXPECT_TRUE(await([&] { return summaryShown() == expected; })) << summaryText();
    QQuickItem* first = cartRows()[0];
    EXPECT_EQ(cartPage().lineTotalOf(first)->property("text").toString(),
              QString::fromUtf8("€43.50"));
    EXPECT_EQ(cartPage().unitPriceOf(first)->property("text").toString(),
              QString::fromUtf8("€14.50 each"));
    if (QQuickItem* discount = summary().row(test::OrderSummaryView::Row::Discount)) {
        EXPECT_EQ(summary().valueOf(discount)->property("color").value<QColor>(),
                  QColor(0x3D, 0x8B, 0x5F));  // the success green
    }
}

// With no orders there is no discount row at all, not one of zero, and the total equals the
// subtotal.
TEST_F(CartAndMenu, SummaryWithoutATierDiscount) {
    checkCartSummary("[]", {{"Subtotal", QString::fromUtf8("€68.40")},
                            {"Delivery", "calculated at checkout"},
                            {"Total", QString::fromUtf8("€68.40")}});
}

// 620 points reach Silver: 5 % off the subtotal, delivery still left out of the total.
TEST_F(CartAndMenu, SummaryWithATierDiscount) {
    // 5 % of 68.40 is 3.42, and 68.40 − 3.42 = 64.98. The minus signs in the expected text are the
    // typographic character, not a hyphen, and must match what is drawn.
    checkCartSummary(R"([{"id":"TK-1","pointsEarned":620}])",
                     {{"Subtotal", QString::fromUtf8("€68.40")},
                      {QString::fromUtf8("Loyalty discount (Silver −5%)"), QString::fromUtf8("−€3.42")},
                      {"Delivery", "calculated at checkout"},
                      {"Total", QString::fromUtf8("€64.98")}});
}

TEST_F(CartAndMenu, CartWithoutDiscountLine) {
    ASSERT_NO_FATAL_FAILURE(open(R"({"smoke-chip-sampler":3,"lakeside-dark-roast":1})"));
    clickNavigation(QStringLiteral("Cart"));
    ASSERT_TRUE(await([&] { return tab() == 1 && cartRows().size() == 2; }));
    EXPECT_EQ(summary().row(test::OrderSummaryView::Row::Discount), nullptr);
    EXPECT_NE(_shop->visibleWithText(QString::fromUtf8("€43.50")), nullptr);  // 3 × €14.50
    EXPECT_NE(_shop->visibleWithText(QString::fromUtf8("€14.50 each")), nullptr);
    EXPECT_NE(_shop->visibleWithText(QString::fromUtf8("€68.40")), nullptr);  // subtotal, total
    screenshot(QStringLiteral("cart-without-discount"));

    _shop->click(_shop->visibleWithText(QString::fromUtf8("Proceed to checkout →")));
    EXPECT_TRUE(await([&] { return frame().stackDepth() == 2 && !frame().stackBusy(); }));
    EXPECT_NE(frame().backButton(), nullptr);
}

}  // namespace
}  // namespace tk::e2e
