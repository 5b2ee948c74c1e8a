// SPDX-License-Identifier: MIT
#include "shop_session.h"
#include "screenshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include <nlohmann/json.hpp>

namespace tk::e2e {
namespace {

// Gives each test a private shop and drives its window. SetUp fills a temporary folder with
// runtime, data and catalogue folders, starts a server on that catalogue and tells the shop about
// both through environment variables. A test may then seed preferences, and must call openShop
// before any step that uses the window. Page views are built afresh from the window's content
// item, while clicks and keys go through the window as input events.
constexpr const char* kPrefix = "tkprefs.";

// A small catalogue: prices that add up to round sums, the sample tiers (Silver from 500
// points at 5 %) and delivery options (pick-up free, Standard 4.90, Express 9.90).
constexpr const char* kProducts = R"([
  {"slug": "house-beans", "name": "House Beans", "category": "Coffee", "emoji": "☕",
   "blurb": "Whole beans, 500 g.", "price": 10.0},
  {"slug": "camp-mug", "name": "Camp Mug", "category": "Coffee", "emoji": "🍵",
   "blurb": "Enamel, 350 ml.", "price": 12.5}
])";

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, and counts a short write as a failure, so callers can assert
// on one result.
bool writeAll(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

void ShopSession::SetUp() {
    ASSERT_TRUE(_dir.isValid());
    QDir root(_dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("runtime")));
    // The XDG base directory specification asks for a runtime folder that only its owner can read,
    // write and enter.
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The shop runs inside this process, so it sees these variables; they have to be set before
    // openShop creates the window.
    qputenv("XDG_RUNTIME_DIR", root.filePath(QStringLiteral("runtime")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toLocal8Bit());

    const QString catalog = root.filePath(QStringLiteral("catalog"));
    ASSERT_TRUE(writeAll(catalog + "/products.json", kProducts));
    ASSERT_TRUE(writeAll(catalog + "/config.json",
                         readAll(QStringLiteral(TOVOKESTA_SOURCE_DIR "/catalog/data/config.json"))));
    _server = std::make_unique<CatalogServerControl>(root.filePath(QStringLiteral("server")),
                                                     catalog);
    _server->start();
    qputenv("TOVOKESTA_CATALOG_URL", _server->baseUrl().toUtf8());
    qputenv("TOVOKESTA_CATALOG_CA", _server->caFile().toLocal8Bit());
}

void ShopSession::TearDown() {
    // Closes the shop while its server and temporary folder still exist; those go later, with the
    // fixture.
    _shop.reset();
}

QString ShopSession::prefsFile() const {
    return _dir.filePath(QStringLiteral("data/" TOVOKESTA_COMPANY_NAME "/" TOVOKESTA_PRODUCT_NAME
                                        "/preferences.json"));
}

// Replaces the whole file. A failed assertion leaves only this function, so a test that must stop
// there has to check for fatal failures itself.
void ShopSession::seedPrefs(const std::vector<std::pair<std::string, std::string>>& values) const {
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    // A key such as "tk-cart" is stored as "tkprefs.tk-cart". When a key occurs twice, the later
    // text wins.
    for (const auto& [key, text] : values) prefs[kPrefix + key] = text;
    ASSERT_TRUE(writeAll(prefsFile(), QByteArray::fromStdString(prefs.dump())));
}

// A missing or empty file and an absent key all give no value, whereas malformed JSON or a value
// that is not a string throws.
std::optional<std::string> ShopSession::storedPref(const std::string& key) const {
    const QByteArray bytes = readAll(prefsFile());
    if (bytes.isEmpty()) return std::nullopt;
    const auto prefs = nlohmann::ordered_json::parse(bytes.toStdString());
    const auto it = prefs.find(kPrefix + key);
    if (it == prefs.end()) return std::nullopt;
    return it->get<std::string>();
}

void ShopSession::openShop() {
    try {
        _shop = std::make_unique<ShopWindow>();
    } catch (const std::exception& error) {
        FAIL() << error.what();
    }
    // The constructor returns once the window is exposed, which can be while the loading screen
    // still shows, so the main frame needs its own wait.
    ASSERT_TRUE(await([&] { return _shop->screen() == Screen::MainFrame; }))
        << "the main frame did not show";
}

// `index` must be 0 to 3, since it selects from the label table unchecked; 2 presses "Account".
// The search is limited to the navigation bar because a page may show the same word.
void ShopSession::showTab(int index) {
    static const char* const labels[] = {"Shop", "Cart", "Account", "Loyalty"};
    QQuickItem* bar = frame().navigationBar();
    ASSERT_NE(bar, nullptr);
    QQuickItem* label = _shop->findVisible([&](QQuickItem* item) {
        return bar->isAncestorOf(item) &&
               item->property("text").toString() == QLatin1String(labels[index]);
    });
    ASSERT_NE(label, nullptr) << labels[index];
    click(label);
    ASSERT_TRUE(await([&] { return shownTab() == index; })) << labels[index];
}

int ShopSession::shownTab() const {
    return frame().shownTab();
}

int ShopSession::cartBadgeCount() const {
    // No badge (an empty text) for an empty cart.
    return frame().cartBadgeText().toInt();
}

// Navigation is reached from QML, so a throwaway object is created in the pages' own engine. Its
// completion handler runs inside create(), which means the request has been made by the time the
// object is released at the end of this function.
void ShopSession::openCheckout() {
    QQuickItem* pages = frame().pageStack();
    ASSERT_NE(pages, nullptr);
    QQmlComponent request(qmlEngine(pages));
    request.setData("import QtQml\nimport TovoKesta\n"
                    "QtObject { Component.onCompleted: Navigation.openCheckout() }",
                    QUrl(QStringLiteral("checkout-request.qml")));
    std::unique_ptr<QObject> done(request.create());
    ASSERT_NE(done, nullptr) << request.errorString().toStdString();
    // Waiting for the stack to settle as well keeps later clicks from landing on a page that is
    // still moving.
    ASSERT_TRUE(await([&] { return checkout().page() && !frame().stackBusy(); }))
        << "the checkout did not show";
}

test::MainFrameView ShopSession::frame() const {
    return test::MainFrameView(_shop->quickWindow()->contentItem());
}

test::CheckoutPageView ShopSession::checkout() const {
    return test::CheckoutPageView(_shop->quickWindow()->contentItem());
}

test::OrderSummaryView ShopSession::summary() const {
    return test::OrderSummaryView(_shop->quickWindow()->contentItem());
}

test::AccountPageView ShopSession::account() const {
    return test::AccountPageView(_shop->quickWindow()->contentItem());
}

// Uses EXPECT because ASSERT cannot return from a function with a result. The null still reaches
// the caller, and click() rejects it.
QQuickItem* ShopSession::withText(const QString& text) const {
    QQuickItem* item = _shop->visibleWithText(text);
    EXPECT_NE(item, nullptr) << "nothing visible reads " << text.toStdString();
    return item;
}

// Walks from the item outwards, so with nested flickables the inner one moves first and the outer
// one then measures the item's new place.
void ShopSession::scrollIntoView(QQuickItem* item) const {
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        // The flickable's class is not in Qt's public headers, so it is recognised by name; this
        // matches derived types such as list views too.
        if (!up->inherits("QQuickFlickable")) continue;
        auto* content = up->property("contentItem").value<QQuickItem*>();
        const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
        const qreal height = up->height();
        const qreal y = up->property("contentY").toReal();
        // A flickable that already shows the item's full height stays where it is.
        if (top >= y && top + item->height() <= y + height) continue;
        const qreal lowest = up->property("originY").toReal() - up->property("topMargin").toReal();
        const qreal highest = up->property("originY").toReal() +
                              up->property("contentHeight").toReal() - height +
                              up->property("bottomMargin").toReal();
        // Aims to put the item a third of the way down. With height 600, content height 1000, no
        // margins and an item at 900, the aim is 700 but the limit is 400, so the item shows at
        // 500. The inner maximum covers content shorter than the view, where the upper limit would
        // fall below the lower one and break qBound's precondition.
        up->setProperty("contentY", qBound(lowest, top - height / 3, std::max(lowest, highest)));
    }
}

void ShopSession::click(QQuickItem* item) const {
    ASSERT_NE(item, nullptr);
    scrollIntoView(item);
    _shop->click(item);
}

void ShopSession::typeInto(QQuickItem* input, const QString& text) const {
    ASSERT_NE(input, nullptr);
    click(input);
    // Keys go to whichever item has the focus, so typing before it arrives would send them
    // elsewhere.
    ASSERT_TRUE(await([&] { return input->hasActiveFocus(); }));
    // The click puts the cursor where it lands, in the middle of any existing text, so End moves
    // it behind the last character.
    QTest::keyClick(_shop->quickWindow(), Qt::Key_End);
    type(text);
}

void ShopSession::press(Qt::Key key) const {
    QTest::keyClick(_shop->quickWindow(), key);
}

void ShopSession::type(const QString& text) const {
    for (const QChar c : text) QTest::keyClick(_shop->quickWindow(), c.toLatin1());
}

QQuickItem* ShopSession::focused() const {
    return _shop->quickWindow()->activeFocusItem();
}

void ShopSession::screenshot(const QString& name) const {
    test::saveScreenshot(*_shop->quickWindow(), name);
}

}  // namespace tk::e2e
