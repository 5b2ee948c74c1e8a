// SPDX-License-Identifier: MIT
// The shop's start, end to end: the real application library in the real UI engine under
// Xvfb, loading from the local HTTPS catalogue server (nginx) and from the preferences file.
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "catalog_server_control.h"
#include "main_frame_view.h"
#include "shop_window.h"

namespace tk::e2e {
namespace {

// Checks which home screens the shop passes through when it starts with the server up or down and
// with absent, cached or malformed preferences. Each test picks the server state through serverUp,
// writes preferences if it needs them, and only then opens the shop, because the environment and
// the file must be ready by then. Most checks compare the recorded list of screens rather than
// just the last one, so a screen that flashes by is noticed. Further tests press the tabs and the
// retry button.
const QString kCatalogDir = QStringLiteral(TOVOKESTA_SOURCE_DIR "/catalog/data");

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The home screens shown so far, e.g. "loading, error".
std::string screensSoFar(const ShopWindow& shop) {
    std::string text;
    for (const Screen screen : shop.screens())
        text += (text.empty() ? "" : ", ") + std::string(screenName(screen));
    return text;
}

// One shop start in a home folder of its own, with a catalogue server of its own.
class ShopStart : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        QDir root(_dir.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("runtime")));
        QFile::setPermissions(
            root.filePath(QStringLiteral("runtime")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Pointing the data folder into the temporary directory keeps the preferences of the user
        // running the tests out of play.
        qputenv("XDG_RUNTIME_DIR", root.filePath(QStringLiteral("runtime")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toLocal8Bit());
        // Only creates the control object; the server starts in serverUp, which each test calls
        // before opening the shop.
        _server = std::make_unique<CatalogServerControl>(root.filePath(QStringLiteral("server")),
                                                         kCatalogDir);
    }

    // Starts the server (or starts and stops it, leaving its address unanswered) and points
    // the app at it.
    void serverUp(bool up) {
        _server->start();
        // Starting first, even for a server that should be down, gives the shop a real address and
        // certificate file to be pointed at.
        if (!up) _server->stop();
        qputenv("TOVOKESTA_CATALOG_URL", _server->baseUrl().toUtf8());
        qputenv("TOVOKESTA_CATALOG_CA", _server->caFile().toLocal8Bit());
    }

    QString prefsFile() const {
        return _dir.filePath(QStringLiteral("data/" TOVOKESTA_COMPANY_NAME
                                            "/" TOVOKESTA_PRODUCT_NAME "/preferences.json"));
    }

    // Takes raw bytes rather than JSON, so that a malformed file can be written as well.
    void writePrefs(const QByteArray& bytes) const {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(prefsFile()).path()));
        QFile file(prefsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A preferences file as a previous run leaves it: both catalogue documents cached.
    void writeCachedCatalog() const {
        // Each document is stored as a string holding JSON text, not as a nested object; dump()
        // escapes the quotes inside it.
        nlohmann::ordered_json prefs;
        prefs["tkprefs.tk-cache-products.json"] =
            readFile(kCatalogDir + "/products.json").toStdString();
        prefs["tkprefs.tk-cache-config.json"] =
            readFile(kCatalogDir + "/config.json").toStdString();
        writePrefs(QByteArray::fromStdString(prefs.dump()));
    }

    void openShop() {
        try {
            _shop = std::make_unique<ShopWindow>();
        } catch (const std::exception& error) {
            // FAIL leaves only this function, which is why the tests wrap the call in
            // ASSERT_NO_FATAL_FAILURE.
            FAIL() << error.what();
        }
    }

    void TearDown() override { _shop.reset(); }

    QTemporaryDir _dir;
    std::unique_ptr<CatalogServerControl> _server;
    std::unique_ptr<ShopWindow> _shop;
};

// One row of the start table: the server's state, what the preferences file holds before the
// start, and the screen that must follow loading.
struct StartCase {
    const char* name;
    bool serverUp;
    enum { NoFile, CachedCatalog, Malformed } prefs;
    Screen expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it, a
// failure would show the struct's raw bytes.
void PrintTo(const StartCase& start, std::ostream* out) {
    *out << start.name;
}

class ShopStartCases : public ShopStart, public testing::WithParamInterface<StartCase> {};

TEST_P(ShopStartCases, ShowsTheExpectedHomeScreen) {
    const StartCase& start = GetParam();
    serverUp(start.serverUp);
    // Breaks off after a comma, so the object is never closed and the text cannot be parsed,
    // although its first entry is complete.
    const QByteArray malformed = "{\"tkprefs.tk-cart\": \"[]\", ";
    if (start.prefs == StartCase::CachedCatalog) writeCachedCatalog();
    if (start.prefs == StartCase::Malformed) writePrefs(malformed);
    ASSERT_NO_FATAL_FAILURE(openShop());

    // Any screen other than loading ends the wait, including an unrecognised one, which the
    // comparison below then reports.
    ASSERT_TRUE(await([&] { return _shop->screen() != Screen::Loading; }));
    // The condition below never holds, so await runs the event loop for the full 500 ms, and a
    // retry in that time would add to the recorded screens.
    if (start.expected == Screen::Error) {
        // It stays there: nothing retries by itself.
        await([] { return false; }, 500);
    }
    // The whole history has to match: with the server down and a cache present it must read
    // "loading, main frame", so an error screen in between fails the test.
    EXPECT_EQ(screensSoFar(*_shop), std::string("loading, ") + screenName(start.expected));
    if (start.prefs == StartCase::Malformed) {
        EXPECT_EQ(readFile(prefsFile()), malformed)
            << "an unreadable preferences file was overwritten";
    }
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Starts, ShopStartCases,
    testing::Values(StartCase{"ServerUpNoCache", true, StartCase::NoFile, Screen::MainFrame},
                    StartCase{"ServerDownNoCache", false, StartCase::NoFile, Screen::Error},
                    StartCase{"ServerDownWithCache", false, StartCase::CachedCatalog,
                              Screen::MainFrame},
                    StartCase{"MalformedPreferences", true, StartCase::Malformed, Screen::Error}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(ShopStart, MainFrameHasFourTabsAndTheBarSwitchesThem) {
    serverUp(true);
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_TRUE(await([&] { return _shop->screen() == Screen::MainFrame; }));

    const test::MainFrameView frame(_shop->quickWindow()->contentItem());
    ASSERT_NE(frame.tabPages(), nullptr);
    EXPECT_EQ(frame.tabCount(), 4);
    EXPECT_EQ(frame.shownTab(), 0);
    QQuickItem* bar = frame.navigationBar();
    const QStringList labels{"Shop", "Cart", "Account", "Loyalty"};
    for (int index = 0; index < labels.size(); ++index) {
        // The label's destination is the button around it.
        QQuickItem* label = _shop->findVisible([&](QQuickItem* item) {
            // Limited to the bar, because the pages show these words too: each page's title is
            // expected to contain its label.
            return bar->isAncestorOf(item) && item->property("text").toString() == labels[index];
        });
        ASSERT_NE(label, nullptr) << "no destination " << labels[index].toStdString();
        _shop->click(label);
        EXPECT_TRUE(await([&] { return frame.shownTab() == index; }))
            << "pressing " << labels[index].toStdString() << " did not show its page";
        // Looked up again on each round, since the title belongs to the page that is shown now.
        QQuickItem* title = frame.shownTitle();
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->property("text").toString().contains(labels[index]))
            << title->property("text").toString().toStdString();
    }
}

TEST_F(ShopStart, TryAgainReloadsAndOpensTheShopOnceTheServerIsBack) {
    serverUp(false);
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_TRUE(await([&] { return _shop->screen() == Screen::Error; }));
    const QString address = QUrl(_server->baseUrl()).authority() + QStringLiteral("/tovokesta");
    EXPECT_TRUE(_shop->findVisible([&](QQuickItem* item) {
        return item->property("text").toString().contains(address);
    })) << "the error screen does not name "
        << address.toStdString();

    // Still down: back to loading, then the error screen again.
    _shop->click(_shop->visibleWithText(QStringLiteral("Try again")));
    // Waits for the fourth entry instead of the error screen, because the old error screen may
    // still show right after the click and would satisfy the wait at once.
    ASSERT_TRUE(await([&] { return _shop->screens().size() == 4; }));
    EXPECT_EQ(screensSoFar(*_shop), "loading, error, loading, error");

    // The environment is not set again, so this relies on the server coming back at the address
    // the shop already has.
    _server->start();
    _shop->click(_shop->visibleWithText(QStringLiteral("Try again")));
    EXPECT_TRUE(await([&] { return _shop->screen() == Screen::MainFrame; }))
        << "the shop did not open after the retry: " << screensSoFar(*_shop);
    EXPECT_EQ(screensSoFar(*_shop), "loading, error, loading, error, loading, main frame");
}

}  // namespace
}  // namespace tk::e2e
