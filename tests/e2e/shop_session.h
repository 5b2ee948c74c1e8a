// SPDX-License-Identifier: MIT
#pragma once
// One shop run for a checkout or account test: a home folder of its own (the preferences file
// in it can be seeded and read back), a catalogue server of its own serving a small catalogue,
// the shop window with its pages, and the steps a customer takes: switching tabs, opening the
// checkout, typing, pressing keys, and screenshots.
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "account_page_view.h"
#include "catalog_server_control.h"
#include "checkout_page_view.h"
#include "main_frame_view.h"
#include "order_summary_view.h"
#include "shop_window.h"

class QQuickItem;

namespace tk::e2e {

class ShopSession : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the preferences file holding these keys and texts (besides nothing else).
    void seedPrefs(const std::vector<std::pair<std::string, std::string>>& values) const;
    // The text under `key` in the preferences file now; none when absent.
    std::optional<std::string> storedPref(const std::string& key) const;

    // Starts the shop and waits for the main frame.
    void openShop();
    // Shows tab `index` by pressing its destination in the navigation bar.
    void showTab(int index);
    int shownTab() const;
    // The cart count the navigation bar shows.
    int cartBadgeCount() const;

    // Opens the checkout over the main frame the way the cart page asks for it, and waits for
    // it to show.
    void openCheckout();

    // The shop's pages in its window.
    test::MainFrameView frame() const;
    test::CheckoutPageView checkout() const;
    test::OrderSummaryView summary() const;
    test::AccountPageView account() const;

    // The visible item showing exactly `text`, failing the test when there is none.
    QQuickItem* withText(const QString& text) const;

    // Scrolls the lists or pages that hold `item` so that it shows, then clicks its middle.
    void click(QQuickItem* item) const;
    void scrollIntoView(QQuickItem* item) const;
    // Clicks `input` and types `text` at the end of what it holds.
    void typeInto(QQuickItem* input, const QString& text) const;
    // Key presses and typed text (ASCII) go to the item that has the keyboard focus.
    void press(Qt::Key key) const;
    void type(const QString& text) const;
    // The item that has the keyboard focus now.
    QQuickItem* focused() const;

    // Writes the window as drawn now to <build>/screenshots/`name`.png.
    void screenshot(const QString& name) const;

    QString homeDir() const { return _dir.path(); }
    QString prefsFile() const;

    QTemporaryDir _dir;
    std::unique_ptr<CatalogServerControl> _server;
    std::unique_ptr<ShopWindow> _shop;
};

}  // namespace tk::e2e
