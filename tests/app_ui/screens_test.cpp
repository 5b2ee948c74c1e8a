// SPDX-License-Identifier: MIT
// The whole application library in a real window under Xvfb: the loading screen, the error
// screen with "Try again", the main frame opened from a cached catalogue with each of its
// tabs, and the Cart badge following the store. Each screen is also written to a PNG file.
// Every case runs in a process of its own (the preference store is one per process).
#include <filesystem>

#include <gtest/gtest.h>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "app_window.h"
#include "main_frame_view.h"
#include "platform/app_folder.h"
#include "platform/prefs_store.h"
#include "quick_fixture.h"
#include "run_task.h"
#include "screenshot.h"
#include "temp_dir.h"
#include "ui/shell/shop_scope.h"
#include "ui/shell/shop_view.h"
#include "ui/shell/tab_notifier.h"

#ifndef TOVOKESTA_APP_LIBRARY
#error "TOVOKESTA_APP_LIBRARY names data/app.so"
#endif

namespace tk {
namespace {

using test::QuickFixture;

// Drives the built application library through its environment and its item tree. A Screens case
// prepares the data folder and the catalogue address, starts the library in an AppWindow, and then
// polls the tree until the expected screen appears. The address and the cache decide which screen
// that is: a refused connection leads to the error screen, a silent server keeps the app loading,
// and stored documents open the main frame. Both must therefore be in place before start(), or
// before the tap that tries again. The gallery case uses a QuickFixture instead and does not start
// the app.
bool isBusy(QQuickItem* item) {
    return item->objectName() == "loadingIndicator" && item->isVisible() &&
           item->property("running").toBool();
}

// Compares the whole text and skips hidden items, so a null result means "not shown" and not
// necessarily "not created". An item without a text property reads as an empty string, so `text`
// must not be empty.
QQuickItem* findText(QQuickItem* root, const QString& text) {
    return QuickFixture::find(root, [&](QQuickItem* item) {
        return item->isVisible() && item->property("text").toString() == text;
    });
}

// Asks for the button itself, since the label inside a button can carry the same text. The class
// is tested by name, which needs no private Qt Quick header.
QQuickItem* tryAgainButton(QQuickItem* root) {
    return QuickFixture::find(root, [](QQuickItem* item) {
        return item->isVisible() && item->inherits("QQuickAbstractButton") &&
               item->property("text").toString() == "Try again";
    });
}

class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives the case a data directory of its own, so preferences left by an earlier run or by
        // the user do not decide which screen opens.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(_home.path().string()));
        // Drops a value inherited from the shell that runs the tests.
        qunsetenv("TOVOKESTA_CATALOG_CA");
        // Nothing listens on port 1 of loopback: catalogue requests fail at once.
        qputenv("TOVOKESTA_CATALOG_URL", "https://127.0.0.1:1/tovokesta");
    }

    // Stores both sample catalogue documents as the last good copies.
    void cacheSampleCatalogue() {
        // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
        const auto folder = platform::appDataFolder();
        ASSERT_TRUE(folder);
        // Writes through the same store class as the app, into the folder that appDataFolder()
        // reports for the temporary home.
        auto prefs = test::runTask(platform::PrefsStore::open(*folder / "preferences.json"));
        for (const char* name : {"products.json", "config.json"}) {
            const std::string text =
                test::readFile(std::filesystem::path(TOVOKESTA_SAMPLE_CATALOG) / name);
            // The key is the prefix plus the file name, for example "tk-cache-products.json".
            ASSERT_TRUE(test::runTask(prefs->setString(std::string("tk-cache-") + name, text)));
        }
    }

    // Runs the event loop between checks, so the app goes on working meanwhile. It returns true as
    // soon as the condition holds and false after 20 seconds, so the long limit costs time in
    // failing cases alone.
    bool waitFor(const std::function<bool()>& condition) {
        return QTest::qWaitFor(condition, 20000);
    }

    test::MainFrameView frame() { return test::MainFrameView(_app.window().contentItem()); }
    // The frame's tab pages once the main frame shows.
    QQuickItem* tabPages() { return frame().tabPages(); }
    QQuickItem* destination(int index) {
        return frame().tabButton(static_cast<test::MainFrameView::Tab>(index));
    }

    // The cache is filled before the start because the address from SetUp() refuses connections,
    // which leaves the stored copies as the source of the catalogue.
    void openFromCache() {
        cacheSampleCatalogue();
        ASSERT_EQ(_app.start(TOVOKESTA_APP_LIBRARY), 0);
        ASSERT_TRUE(waitFor([&] { return tabPages() != nullptr; }));
    }

    // Declared before _app, so it is destroyed after it and the folder outlives the running app.
    test::TempDir _home;
    test::AppWindow _app;
};

TEST_F(Screens, LoadingShowsOnlyTheProgressIndicator) {
    // A server that takes the connection and never answers keeps the app loading.
    QTcpServer silent;
    // With no port given, the system picks a free one, so the address can be put together only
    // after listen() succeeds.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    qputenv("TOVOKESTA_CATALOG_URL", QByteArray("https://127.0.0.1:") +
                                         QByteArray::number(silent.serverPort()) + "/tovokesta");
    ASSERT_EQ(_app.start(TOVOKESTA_APP_LIBRARY), 0);
    EXPECT_TRUE(waitFor([&] { return QuickFixture::find(_app.root(), isBusy) != nullptr; }));
    EXPECT_EQ(findText(_app.root(), QString::fromUtf8("  ·  Shop")), nullptr);  // no top bar
    test::saveMovingScreenshot(_app.window(), "loading");
}

TEST_F(Screens, ErrorScreenAndTryAgain) {
    ASSERT_EQ(_app.start(TOVOKESTA_APP_LIBRARY), 0);
    ASSERT_TRUE(waitFor([&] { return tryAgainButton(_app.root()) != nullptr; }));
    EXPECT_NE(findText(_app.root(), "Could not load the catalog"), nullptr);
    // The message shows the address without its scheme: host, port and path.
    EXPECT_NE(findText(_app.root(),
                       "The shop reads its products from 127.0.0.1:1/tovokesta. "
                       "Check the connection and try again."),
              nullptr);
    // The top bar is there on the error screen, while the loading screen has none.
    EXPECT_NE(findText(_app.root(), QString::fromUtf8("  ·  Shop")), nullptr);
    auto* actions = QuickFixture::findNamed(_app.root(), "appBarActions");
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->childItems().isEmpty());  // no menu button
    _app.saveScreenshot("error");

    // The next attempt meets a server that never answers, so it stays on the loading screen
    // long enough to be seen, whatever the speed of the build.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // The app runs inside this process, so a changed variable is there for its next attempt
    // without a restart.
    qputenv("TOVOKESTA_CATALOG_URL", QByteArray("https://127.0.0.1:") +
                                         QByteArray::number(silent.serverPort()) + "/tovokesta");
    test::tapItem(_app.window(), tryAgainButton(_app.root()));
    EXPECT_TRUE(waitFor([&] { return QuickFixture::find(_app.root(), isBusy) != nullptr; }));
    // Holds whether the old button was deleted or merely hidden, because tryAgainButton() skips
    // invisible items.
    EXPECT_EQ(tryAgainButton(_app.root()), nullptr);
}

// "Try again" has the focus on the error screen, and Space, Return and Enter each press it: the
// error screen goes, the catalogue is asked for again (and, the server still missing, a new
// error screen comes back with the focus on its own "Try again").
TEST_F(Screens, TheKeysOnTryAgainLoadTheCatalogueAgain) {
    ASSERT_EQ(_app.start(TOVOKESTA_APP_LIBRARY), 0);
    _app.window().requestActivate();
    ASSERT_TRUE(waitFor([&] { return _app.window().isActive(); }));
    const struct {
        Qt::Key key;
        const char* name;
    } keys[] = {{Qt::Key_Space, "Space"}, {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"}};
    for (const auto& [key, keyName] : keys) {
        SCOPED_TRACE(keyName);
        QPointer<QQuickItem> button;
        ASSERT_TRUE(waitFor([&] {
            button = tryAgainButton(_app.root());
            return button && _app.window().activeFocusItem() == button;
        })) << "Try again without the focus";
        QTest::keyClick(&_app.window(), key);
        EXPECT_TRUE(waitFor([&] { return button.isNull(); })) << "the error screen stayed";
    }
    EXPECT_TRUE(waitFor([&] { return tryAgainButton(_app.root()) != nullptr; }));
}

TEST_F(Screens, MainFrameFromTheCacheWithItsFourTabs) {
    openFromCache();
    auto* pages = tabPages();
    auto* tabs =
        _app.engine().singletonInstance<TabNotifier*>(qmlTypeId("TovoKesta", 1, 0, "TabNotifier"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(pages->property("currentIndex").toInt(), 0);
    EXPECT_FALSE(frame().cartBadge()->isVisible());
    _app.saveScreenshot("tab-shop");

    const char* names[] = {"shop", "cart", "account", "loyalty"};
    const char* titles[] = {"Shop", "Cart", "Account", "Loyalty"};
    const QList<QQuickItem*> pageItems = pages->childItems();
    for (int index : {1, 2, 3, 0}) {
        SCOPED_TRACE(names[index]);
        test::tapItem(_app.window(), destination(index));
        EXPECT_TRUE(waitFor([&] {
            return tabs->index() == index && pages->property("currentIndex").toInt() == index;
        }));
        EXPECT_NE(findText(pages, QString::fromUtf8("  ·  ") + titles[index]), nullptr);
        if (index != 0) _app.saveScreenshot(QString("tab-") + names[index]);
    }
    EXPECT_EQ(pages->childItems(), pageItems);  // the same four pages, kept alive
}

TEST_F(Screens, CartBadgeFollowsTheStore) {
    openFromCache();
    auto* scope =
        _app.engine().singletonInstance<ShopScope*>(qmlTypeId("TovoKesta", 1, 0, "ShopScope"));
    ASSERT_NE(scope, nullptr);
    ASSERT_NE(scope->store(), nullptr);
    ASSERT_NE(scope->shop(), nullptr);
    const auto& products = scope->shop()->shop().products;
    ASSERT_GE(products.size(), 2u);
    QQuickItem* badge = frame().cartBadge();
    ASSERT_NE(badge, nullptr);

    test::runTask(scope->store()->addToCart(products[0].slug, 2));
    test::runTask(scope->store()->addToCart(products[1].slug, 5));
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(frame().shownBadgeText(), "7");
    // An entry whose product is not in the catalogue still counts.
    test::runTask(scope->store()->addToCart("no-such-product", 1));
    EXPECT_EQ(frame().shownBadgeText(), "8");
    _app.saveScreenshot("cart-badge");
}

// Not a screen of the app: the shared components side by side, to look at.
TEST(Components, Gallery) {
    test::QuickFixture fixture;
    fixture.window().resize(520, 720);
    auto* gallery = fixture.create(R"(
        Rectangle {
            width: 520; height: 720
            color: Theme.pageBackground
            Column {
                x: 16; y: 16; width: 488; spacing: 14
                Panel {
                    width: parent.width
                    contentItem: Column {
                        spacing: 8
                        SummaryRow { width: parent.width; label: "Subtotal"; value: "€41.50" }
                        SummaryRow { width: parent.width; label: "Gold member discount";
                                     value: "−€2.08"; valueColor: Theme.success }
                        SummaryRow { width: parent.width; label: "Total"; value: "€39.42";
                                     emphasis: true }
                    }
                }
                Row {
                    spacing: 8
                    ProductBadge { badge: "sale" }
                    ProductBadge { badge: "new" }
                    ProductBadge { badge: "limited" }
                    CategoryPill { category: "Kitchen & dining" }
                }
                PriceText { objectName: "price"; size: 26 }
                Row {
                    spacing: 12
                    QtyStepper { qtyText: "1"; minusEnabled: false }
                    QtyStepper { qtyText: "99"; plusEnabled: false }
                }
                Row {
                    spacing: 12
                    Button { text: "Try again"; highlighted: true }
                    Button { text: "Browse the shop" }
                }
                TextInputField { width: parent.width; hint: "Full name" }
                TextInputField { width: parent.width; hint: "E-mail"
                                 errorText: "Enter a valid e-mail address" }
                Divider { width: parent.width }
                DemoNote { width: parent.width
                           text: "This is a demo store: no payment is taken and nothing ships." }
            }
        })");
    ASSERT_NE(gallery, nullptr);
    Product product;
    product.price = 19.5;
    product.oldPrice = 24.0;
    QuickFixture::findNamed(gallery, "price")
        ->setProperty("product", QVariant::fromValue(ProductView(product)));
    test::saveScreenshot(fixture.window(), "components");
}

}  // namespace
}  // namespace tk

// The tests bring their own main because a QGuiApplication must exist before the first window is
// made and must stay until the last case has ended.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
