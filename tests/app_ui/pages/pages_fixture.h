// SPDX-License-Identifier: MIT
#pragma once
// The whole application library in a window under Xvfb, opened on a catalogue of the test's
// own from the cached copies (the catalogue server closes every connection), with the app's
// pages as typed views and the steps a test takes through them. Every case runs in a process
// of its own (the preference store is one per process).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QQuickItem>
#include <QSize>
#include <QTcpServer>
#include <nlohmann/json.hpp>

#include "account_page_view.h"
#include "app_window.h"
#include "cart_page_view.h"
#include "checkout_page_view.h"
#include "loyalty_page_view.h"
#include "main_frame_view.h"
#include "order_summary_view.h"
#include "product_page_view.h"
#include "shop_page_view.h"
#include "side_menu_view.h"
#include "temp_dir.h"
#include "ui/shell/navigation.h"
#include "ui/shell/shop_scope.h"
#include "ui/shell/tab_notifier.h"

namespace tk::test {

using Json = nlohmann::ordered_json;
using Field = CheckoutPageView::Field;
using Step = CheckoutPageView::Step;

inline const QSize kUsualWindow{1280, 720};
// The smallest window the app allows, as its users know it (not read from the app).
inline const QSize kSmallestWindow{360, 480};

// Counts the connections made to it and closes each at once: a catalogue request then fails
// straight away and the app opens from the cached copies.
class ConnectionRecorder : public QTcpServer {
public:
    ConnectionRecorder();
    int connections = 0;
};

// A product of `category` with the 🔥 emoji and a blurb.
Json product(const std::string& slug, const std::string& name, const std::string& category,
             double price);
// The catalogue's configuration: these categories, Bronze from 0 points and Silver from 500
// (5 %), delivery by pick-up (free) or Standard (4.90).
Json config(const std::vector<std::string>& categories);

inline const std::string kLongCategory = "Outdoor Cooking Equipment And Campfire Accessories";
// A long category whose first product ("kettle") has a badge, and a short one ("Coffee",
// holding "beans").
std::pair<Json, Json> layoutCatalogue();
// 30 products in "Many", 16 in "Some", 2 in "Few".
std::pair<Json, Json> scrollCatalogue();
// `count` stored orders, newest first (TK-`count` down to TK-1), each of one `slug` at 5.00.
Json storedOrders(int count, const std::string& slug, const std::string& name);

QRectF sceneRect(QQuickItem* item);
// The nearest ancestor made from the QML type `type` (Panel, ProductCard), or null.
QQuickItem* enclosing(QQuickItem* item, const char* type);
// What has the keyboard focus, for a failure message.
std::string describeFocus(QQuickItem* item);

class Pages : public ::testing::Test {
protected:
    void SetUp() override;

    // Stores `values` (the catalogue as cached copies, and anything else) in the preferences
    // file, starts the app in a window of `size` and waits for the main frame.
    void open(QSize size, const Json& products, const Json& config,
              std::vector<std::pair<std::string, std::string>> values = {});

    // Runs the loop until the window has drawn a frame asked for after this call: every layout
    // changed before it has had its pass by then.
    void awaitFrame();

    // The app's pages in the window.
    MainFrameView frame() const { return MainFrameView(content()); }
    ShopPageView shopPage() const { return ShopPageView(content()); }
    ProductPageView productPage() const { return ProductPageView(content()); }
    CartPageView cartPage() const { return CartPageView(content()); }
    OrderSummaryView summary() const { return OrderSummaryView(content()); }
    CheckoutPageView checkoutPage() const { return CheckoutPageView(content()); }
    AccountPageView accountPage() const { return AccountPageView(content()); }
    LoyaltyPageView loyaltyPage() const { return LoyaltyPageView(content()); }
    SideMenuView sideMenu() const { return SideMenuView(content()); }

    // The first visible button reading `text`, or null.
    QQuickItem* button(const QString& text) const;

    // Shows the tab through the app's tab selector and waits for its page and a frame.
    void showTab(TabNotifier::Tab tab);
    // Presses a button the way its handler sees a tap, wherever it is scrolled.
    static void press(QQuickItem* control);
    // Waits for a pushed or popped page's transition to end, then for a frame.
    void settle();

    // Opens the checkout and waits for its address step to settle.
    void openCheckout();
    // Fills the open checkout's address with these texts.
    void fillAddress(const QString& name, const QString& city, const QString& street);
    // Opens the checkout, fills the address with these texts and goes on to the review step,
    // running `atDelivery` on the way.
    void reachReview(const char* name, const char* city, const char* street,
                     const std::function<void()>& atDelivery = {});
    // On the open checkout's address step: fills it and goes on to the review step, running
    // `atDelivery` on the way.
    void continueToReview(const char* name, const char* city, const char* street,
                          const std::function<void()>& atDelivery = {});

    // The page on show: the pushed page on top, else the tab page.
    QQuickItem* shownPage() const;

    // Named after the window's size as well, since cases draw the same page at one width and
    // several heights: "page-cart@360x480".
    void screenshot(const QString& name);

    // Walks a new customer through the pages and measures each (in the drawn sizes' cases).
    void checkDrawnSizes();

    QQuickItem* content() const { return _app->window().contentItem(); }

    TempDir _home;
    ConnectionRecorder _catalogue;
    std::unique_ptr<AppWindow> _app;
    ShopScope* _scope = nullptr;
    TabNotifier* _tabs = nullptr;
    Navigation* _navigation = nullptr;
};

}  // namespace tk::test
