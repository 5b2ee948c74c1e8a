// SPDX-License-Identifier: MIT
#include "pages_fixture.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTcpSocket>
#include <QTest>

#include "frames.h"
#include "platform/app_folder.h"
#include "platform/prefs_store.h"
#include "run_task.h"

#ifndef TOVOKESTA_APP_LIBRARY
#error "TOVOKESTA_APP_LIBRARY names data/app.so"
#endif

namespace tk::test {

// Sets up a catalogue server that hangs up on its callers, builds catalogues and orders as JSON,
// and drives the app's window through its pages. SetUp() points the environment at the temporary
// home and the server's port, open() stores the cached copies there and starts the app, and the
// later steps work on the window and singletons open() leaves in the members. They therefore need
// a successful open() first. A fatal assertion ends just the function it is in, so steps that
// build on others wrap them in ASSERT_NO_FATAL_FAILURE.
ConnectionRecorder::ConnectionRecorder() {
    EXPECT_TRUE(listen(QHostAddress::LocalHost));
    connect(this, &QTcpServer::newConnection, this, [this] {
        // Several connections may be pending by the time the slot runs, so the queue is emptied
        // until it gives null. The count grows only while the event loop runs.
        while (QTcpSocket* socket = nextPendingConnection()) {
            ++connections;
            // abort() drops the connection without a graceful close. The server owns the socket
            // and would keep it until its own end, hence deleteLater().
            socket->abort();
            socket->deleteLater();
        }
    });
}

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

std::pair<Json, Json> layoutCatalogue() {
    // An explicit array, since a default Json is null until something is pushed.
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

std::pair<Json, Json> scrollCatalogue() {
    Json products = Json::array();
    const std::pair<const char*, int> categories[] = {{"Many", 30}, {"Some", 16}, {"Few", 2}};
    // Slug and name are the same text, "Many-0" to "Many-29" for the first category; 30 + 16 + 2
    // makes 48 products.
    for (const auto& [category, count] : categories) {
        for (int i = 0; i < count; ++i) {
            const std::string slug = std::string(category) + "-" + std::to_string(i);
            products.push_back(product(slug, slug, category, 5.0));
        }
    }
    return {products, config({"Many", "Some", "Few"})};
}

Json storedOrders(int count, const std::string& slug, const std::string& name) {
    Json orders = Json::array();
    // Counts down, so 3 gives TK-3, TK-2, TK-1, and 0 gives an empty array. The dates are all
    // equal: only the place in the array and the id tell the orders apart.
    for (int i = count; i > 0; --i) {
        orders.push_back({{"id", "TK-" + std::to_string(i)}, {"date", "2025-03-05T10:00:00.000Z"},
                          {"shippingLabel", "Standard"},
                          {"lines", {{{"slug", slug}, {"name", name}, {"emoji", "🔥"},
                                      {"price", 5.0}, {"qty", 1}}}},
                          {"subtotal", 5.0}, {"total", 5.0}, {"pointsEarned", 5}});
    }
    return orders;
}

QRectF sceneRect(QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// QML gives its types generated class names, the type's name with a suffix, so the start is
// compared. A longer type name with the same start matches too. The search begins at the parent:
// `item` itself is not considered.
QQuickItem* enclosing(QQuickItem* item, const char* type) {
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (QString::fromLatin1(up->metaObject()->className()).startsWith(type)) return up;
    }
    return nullptr;
}

std::string describeFocus(QQuickItem* item) {
    if (!item) return "nothing";
    return std::string(item->metaObject()->className()) + " \"" +
           item->objectName().toStdString() + "\" " +
           item->property("text").toString().toStdString();
}

// The port is one the system picked when the fixture's server was constructed, before this runs.
void Pages::SetUp() {
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(_home.path().string()));
    qunsetenv("TOVOKESTA_CATALOG_CA");
    qputenv("TOVOKESTA_CATALOG_URL", "https://127.0.0.1:" +
                                         QByteArray::number(_catalogue.serverPort()) +
                                         "/tovokesta");
}

void Pages::open(QSize size, const Json& products, const Json& config,
                 std::vector<std::pair<std::string, std::string>> values) {
    // Added after the caller's values, so the catalogue is stored last.
    values.emplace_back("tk-cache-products.json", products.dump());
    values.emplace_back("tk-cache-config.json", config.dump());
    const auto folder = platform::appDataFolder();
    ASSERT_TRUE(folder);
    {
        // The block lets go of this handle on the store before the app starts.
        auto prefs = runTask(platform::PrefsStore::open(*folder / "preferences.json"));
        for (const auto& [key, text] : values) ASSERT_TRUE(runTask(prefs->setString(key, text)));
    }
    _app = std::make_unique<AppWindow>(size);
    ASSERT_EQ(_app->start(TOVOKESTA_APP_LIBRARY), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame().tabPages() != nullptr; }, 20'000));
    // Looked up once the frame is up, when the app's module is registered: before that qmlTypeId()
    // finds no type. A failed lookup leaves null, caught below.
    _scope = _app->engine().singletonInstance<ShopScope*>(
        qmlTypeId("TovoKesta", 1, 0, "ShopScope"));
    _tabs = _app->engine().singletonInstance<TabNotifier*>(
        qmlTypeId("TovoKesta", 1, 0, "TabNotifier"));
    _navigation = _app->engine().singletonInstance<Navigation*>(
        qmlTypeId("TovoKesta", 1, 0, "Navigation"));
    ASSERT_TRUE(_scope && _tabs && _navigation);
    // The scope can exist before its store does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return _scope->store() != nullptr; }, 20'000));
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
}

void Pages::awaitFrame() {
    // Qualified, because the plain name would find this member, which takes no arguments.
    ASSERT_TRUE(test::awaitFrame(_app->window(), std::chrono::seconds(10))) << "no frame was drawn";
}

QQuickItem* Pages::button(const QString& text) const {
    return findItem(content(), [&](QQuickItem* item) {
        // isVisible() is false under a hidden ancestor as well, so a button on a hidden page is
        // passed over.
        return item->isVisible() && item->inherits("QQuickAbstractButton") &&
               item->property("text").toString() == text;
    });
}

// The cast passes the bare number on, so both Tab enums must number the tabs alike.
void Pages::showTab(TabNotifier::Tab tab) {
    _tabs->setIndex(tab);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return frame().tabPage(static_cast<MainFrameView::Tab>(tab)) != nullptr; }, 10'000))
        << "tab " << tab << " did not show";
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
}

void Pages::press(QQuickItem* control) {
    ASSERT_NE(control, nullptr);
    // Emits the signal itself: no pointer event is sent, so focus and hover stay as they were.
    QMetaObject::invokeMethod(control, "clicked");
}

void Pages::settle() {
    ASSERT_NE(frame().pageStack(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame().stackBusy(); }, 10'000))
        << "the page stack kept moving";
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
}

void Pages::openCheckout() {
    _navigation->openCheckout();
    // Awaited before settle(), which would pass at once on a stack that has not begun to move.
    ASSERT_NE(checkoutPage().awaitStep(Step::Address), nullptr);
    settle();
}

void Pages::fillAddress(const QString& name, const QString& city, const QString& street) {
    const CheckoutPageView checkout = checkoutPage();
    checkout.fill(Field::Name, name);
    checkout.fill(Field::City, city);
    checkout.fill(Field::Street, street);
}

void Pages::reachReview(const char* name, const char* city, const char* street,
                        const std::function<void()>& atDelivery) {
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    continueToReview(name, city, street, atDelivery);
}

void Pages::continueToReview(const char* name, const char* city, const char* street,
                             const std::function<void()>& atDelivery) {
    const CheckoutPageView checkout = checkoutPage();
    fillAddress(QString::fromUtf8(name), QString::fromUtf8(city), QString::fromUtf8(street));
    press(checkout.continueButton());
    ASSERT_NE(checkout.awaitStep(Step::Delivery), nullptr);
    // An empty function is skipped. Otherwise it runs while the delivery step shows, and a fatal
    // failure in it stops the walk before the review.
    if (atDelivery) {
        ASSERT_NO_FATAL_FAILURE(atDelivery());
    }
    press(checkout.reviewButton());
    ASSERT_NE(checkout.awaitStep(Step::Review), nullptr);
}

QQuickItem* Pages::shownPage() const {
    // The tab index still names a tab while a page is pushed over it, so the pushed pages are
    // asked first.
    if (QQuickItem* page = checkoutPage().page()) return page;
    if (QQuickItem* page = productPage().page()) return page;
    return frame().tabPage(static_cast<MainFrameView::Tab>(_tabs->index()));
}

void Pages::screenshot(const QString& name) {
    const QQuickWindow& window = _app->window();
    _app->saveScreenshot(name + "@" + QString::number(window.width()) + "x" +
                         QString::number(window.height()));
}

}  // namespace tk::test
