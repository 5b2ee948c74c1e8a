// SPDX-License-Identifier: MIT
// The root's state: both loads at once, the error screen on any failure, "Try again", and the
// shop scope that re-announces store changes.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "local_catalog_server.h"
#include "platform/prefs_store.h"
#include "platform/services.h"
#include "run_task.h"
#include "temp_dir.h"
#include "ui/shell/app_state.h"
#include "ui/shell/shop_scope.h"

#ifndef TOVOKESTA_SAMPLE_CATALOG
#error "TOVOKESTA_SAMPLE_CATALOG names the folder of the sample catalogue"
#endif

namespace tk {
namespace {

using Status = TovoKestaAppState::Status;

class AppState : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureApplication();
        const auto file = _dir.path() / "preferences.json";
        platform::services().prefs = [file] { return platform::PrefsStore::open(file); };
        // Nothing listens on port 1 of loopback: the catalogue request fails at once.
        qputenv("TOVOKESTA_CATALOG_URL", "https://127.0.0.1:1/tovokesta");
        qunsetenv("TOVOKESTA_CATALOG_CA");
    }
    void TearDown() override { platform::services() = {}; }

    static bool settles(const TovoKestaAppState& state) {
        return QTest::qWaitFor([&] { return state.status() != Status::Loading; }, 20000);
    }

    void serveSampleCatalogue(const test::LocalCatalogServer& server) {
        for (const char* name : {"products.json", "config.json"})
            server.writeDocument(
                name, test::readFile(std::filesystem::path(TOVOKESTA_SAMPLE_CATALOG) / name));
        qputenv("TOVOKESTA_CATALOG_URL", server.baseUrl().toString().toUtf8());
        qputenv("TOVOKESTA_CATALOG_CA", QByteArray::fromStdString(server.caFile().string()));
    }

    test::TempDir _dir;
};

TEST_F(AppState, ErrorMessageNamesTheServerWithoutScheme) {
    CatalogServer server;
    server.base = QUrl("https://catalog.example.com/tovokesta");
    EXPECT_EQ(catalogErrorMessage(server),
              "The shop reads its products from catalog.example.com/tovokesta. Check the "
              "connection and try again.");
}

TEST_F(AppState, UnreachableServerWithoutCacheFailsAndTryAgainLoadsAgain) {
    TovoKestaAppState state;
    EXPECT_EQ(state.status(), Status::Loading);
    state.componentComplete();
    ASSERT_TRUE(settles(state));
    EXPECT_EQ(state.status(), Status::Failed);
    EXPECT_EQ(state.shop(), nullptr);

    QSignalSpy changes(&state, &TovoKestaAppState::statusChanged);
    state.retry();
    EXPECT_EQ(state.status(), Status::Loading);  // at once, before the load runs
    ASSERT_TRUE(settles(state));
    EXPECT_EQ(state.status(), Status::Failed);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(AppState, LoadsTheCatalogueAndTheStoredState) {
    test::LocalCatalogServer server;
    serveSampleCatalogue(server);
    TovoKestaAppState state;
    state.componentComplete();
    ASSERT_TRUE(settles(state));
    ASSERT_EQ(state.status(), Status::Ready);
    ASSERT_NE(state.shop(), nullptr);
    EXPECT_FALSE(state.shop()->shop().products.empty());
    EXPECT_EQ(state.store()->cartCount(), 0);
    state.retry();  // Ready is final
    EXPECT_EQ(state.status(), Status::Ready);
}

TEST_F(AppState, AFailingStoreLoadShowsTheErrorEvenWhenTheCatalogueLoads) {
    test::LocalCatalogServer server;
    serveSampleCatalogue(server);
    // The store opens the preference store at once, the catalogue only after its downloads:
    // the first open, the store's, meets a broken file; the later ones share one good store,
    // as the app's opens share one instance.
    test::TempDir broken;
    const auto brokenFile = broken.write("preferences.json", "{ not json");
    const auto cache = test::runTask(platform::PrefsStore::open(_dir.path() / "preferences.json"));
    int opens = 0;
    platform::services().prefs = [=, &opens]() -> QCoro::Task<std::shared_ptr<platform::PrefsStore>> {
        if (++opens == 1) co_return co_await platform::PrefsStore::open(brokenFile);
        co_return cache;
    };
    TovoKestaAppState state;
    state.componentComplete();
    ASSERT_TRUE(settles(state));
    EXPECT_EQ(state.status(), Status::Failed);
    EXPECT_EQ(state.shop(), nullptr);
    // The catalogue did load: both of the server's documents were taken and cached, as only
    // a download that succeeded is.
    for (const char* name : {"products.json", "config.json"}) {
        EXPECT_EQ(cache->getString(std::string("tk-cache-") + name),
                  test::readFile(std::filesystem::path(TOVOKESTA_SAMPLE_CATALOG) / name))
            << name;
    }
}

// Without a usable data folder there is no stored file: the shop opens and works in memory,
// and nothing is written anywhere.
TEST_F(AppState, OpensAndWorksInMemoryWhenTheDataFolderCannotBeUsed) {
    test::LocalCatalogServer server;
    serveSampleCatalogue(server);
    platform::services().prefs = &platform::PrefsStore::instance;
    // The app folder's path would be longer than 260 characters.
    const auto roaming = _dir.path() / std::string(100, 'r') / std::string(100, 'r') /
                         std::string(100, 'r');
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(roaming.string()));

    TovoKestaAppState state;
    state.componentComplete();
    ASSERT_TRUE(settles(state));
    ASSERT_EQ(state.status(), Status::Ready);
    const auto& products = state.shop()->shop().products;
    ASSERT_FALSE(products.empty());
    test::runTask(state.store()->addToCart(products[0].slug, 3));
    EXPECT_EQ(state.store()->cartCount(), 3);
    EXPECT_FALSE(std::filesystem::exists(roaming));
}

TEST_F(AppState, ALoadThatOutlivesTheRootKeepsTheStoreUntilItEnds) {
    auto state = std::make_unique<TovoKestaAppState>();
    state->componentComplete();
    const QPointer<ShopStore> store = state->store();
    state.reset();  // the root goes away while both loads run
    EXPECT_FALSE(store.isNull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.isNull(); }, 20000));
}

TEST(ShopScope, ReannouncesEveryStoreChangeWhileItHoldsTheStore) {
    ShopStore store;
    ShopScope scope;
    QSignalSpy spy(&scope, &ShopScope::storeChanged);
    scope.setStore(&store);
    EXPECT_EQ(spy.count(), 1);
    emit store.changed();
    EXPECT_EQ(spy.count(), 2);
    scope.setStore(&store);  // the same store: nothing new
    EXPECT_EQ(spy.count(), 2);
    scope.setStore(nullptr);
    emit store.changed();
    EXPECT_EQ(spy.count(), 3);
}

}  // namespace
}  // namespace tk
