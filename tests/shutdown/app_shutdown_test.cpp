// SPDX-License-Identifier: MIT
// The app shut down the way the Windows host does it. Changes made just before the host
// destroys the view reach the preferences file although the event loop never runs again (the
// host runs a message loop of its own, here the test's waits, so Qt's aboutToQuit is never
// sent); and store operations still waiting when the view goes resume harmlessly when the host
// keeps its loop running afterwards. Each case runs in a process of its own (the preference
// store is one per process).
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "platform/app_folder.h"
#include "platform/prefs_store.h"
#include "run_task.h"
#include "temp_dir.h"
#include "tk_engine.h"
#include "ui/shell/shop_scope.h"
#include "ui/shell/shop_view.h"

namespace tk {
namespace {

using Prefs = nlohmann::ordered_json;

// The app's own QML engine, found through the item it mounted in the view.
QQmlEngine* appQmlEngine() {
    for (QWindow* window : QGuiApplication::allWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (!quick) continue;
        for (QQuickItem* item : quick->contentItem()->childItems()) {
            if (QQmlEngine* engine = qmlEngine(item)) return engine;
        }
    }
    return nullptr;
}

// The app running in the real engine on a preferences file of its own that holds the sample
// catalogue as its cached copy.
class AppShutdown : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.path().string()));
        // Nothing listens on port 1 of loopback: the shop opens from the cached catalogue.
        qputenv("TOVOKESTA_CATALOG_URL", "https://127.0.0.1:1/tovokesta");
        qunsetenv("TOVOKESTA_CATALOG_CA");

        const auto folder = platform::appDataFolder();
        ASSERT_TRUE(folder);
        file = *folder / platform::PrefsStore::kFileName;
        Prefs prefs;
        for (const std::string name : {"products.json", "config.json"}) {
            prefs["tkprefs.tk-cache-" + name] =
                test::readFile(std::filesystem::path(TOVOKESTA_SAMPLE_CATALOG) / name);
        }
        home.write(file.lexically_relative(home.path()), prefs.dump());

        TkEngineProject project{};
        project.assets_path = TOVOKESTA_DATA_DIR "/assets";
        project.app_library_path = TOVOKESTA_APP_LIBRARY;
        TkEngineRef engine = tk_engine_create(&project);
        ASSERT_NE(engine, nullptr);
        controller = tk_view_controller_create(800, 600, engine);
        ASSERT_NE(controller, nullptr);

        QQmlEngine* qml = appQmlEngine();
        ASSERT_NE(qml, nullptr);
        auto* scope =
            qml->singletonInstance<ShopScope*>(qmlTypeId("TovoKesta", 1, 0, "ShopScope"));
        ASSERT_NE(scope, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return scope->shop() && scope->store(); }, 20'000));
        shop = &scope->shop()->shop();  // gone with the view
        ASSERT_GE(shop->products.size(), 2u);
        store = scope->store();
    }

    void TearDown() override {
        if (controller) tk_view_controller_destroy(controller);
    }

    // Destroys the view, with it the root, its state and the store.
    void destroyView() {
        tk_view_controller_destroy(std::exchange(controller, nullptr));
        store = nullptr;
        shop = nullptr;
    }

    // The value stored under `key` as the file on disk holds it now, parsed; none when absent.
    std::optional<Prefs> stored(const std::string& key) const {
        const auto prefs = Prefs::parse(test::readFile(file));
        const auto found = prefs.find("tkprefs." + key);
        if (found == prefs.end()) return std::nullopt;
        return Prefs::parse(found->get<std::string>());
    }

    test::TempDir home;
    std::filesystem::path file;
    TkViewControllerRef controller = nullptr;
    const Shop* shop = nullptr;
    ShopStore* store = nullptr;
};

TEST_F(AppShutdown, ChangesJustBeforeTheViewIsDestroyedAreInTheFile) {
    const std::string one = shop->products[0].slug;
    const std::string two = shop->products[1].slug;

    // The first change starts a write; the second waits behind it for the event loop, which
    // will not run again.
    auto first = store->addToCart(one, 1);
    auto second = store->addToCart(two, 2);
    destroyView();

    Prefs expected;
    expected[one] = 1;
    expected[two] = 2;
    EXPECT_EQ(stored("tk-cart"), expected);
}

// The host keeps pumping its loop after the view is gone: the store's waits finish then, and
// nothing may resume into the destroyed store (AddressSanitizer reports it if it does).
TEST_F(AppShutdown, OrderBeingPlacedWhenTheViewGoesIsStoredAndNothingResumesIntoTheStore) {
    const std::string slug = shop->products[0].slug;
    test::runTask(store->addToCart(slug, 2));

    auto placing = store->placeOrder(*shop, {{"name", "Ann"}, {"city", "Oulu"}}, "Standard", 4.9);
    ASSERT_FALSE(placing.isReady()) << "the order was stored before the view went";
    destroyView();
    // The placing resumes after its write, with the store gone.
    const auto placed = test::runTask(std::move(placing), std::chrono::seconds(30));
    ASSERT_TRUE(placed.has_value());

    const auto orders = stored("tk-orders");
    ASSERT_TRUE(orders);
    ASSERT_EQ(orders->size(), 1u);
    EXPECT_EQ(orders->at(0).at("lines").at(0).at("slug"), slug);
    EXPECT_EQ(stored("tk-cart"), Prefs::object());
}

TEST_F(AppShutdown, ResetRunningWhenTheViewGoesResumesHarmlessly) {
    test::runTask(store->addToCart(shop->products[0].slug, 1));
    test::runTask(store->placeOrder(*shop, {{"name", "Ann"}}, "Standard", 4.9));
    test::runTask(store->addToCart(shop->products[1].slug, 3));

    auto resetting = store->reset();
    ASSERT_FALSE(resetting.isReady()) << "the reset ended before the view went";
    destroyView();
    // The reset resumes after its removals, with the store gone.
    test::runTask(std::move(resetting), std::chrono::seconds(30));

    // The removals handed over before the view went are in the file.
    EXPECT_EQ(stored("tk-cart"), std::nullopt);
    EXPECT_EQ(stored("tk-orders"), std::nullopt);
    EXPECT_TRUE(stored("tk-cache-products.json"));
}

}  // namespace
}  // namespace tk
