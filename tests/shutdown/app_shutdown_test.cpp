// SPDX-License-Identifier: MIT
// Changes made just before the host destroys the view reach the preferences file, although
// the event loop never runs again: the host runs a message loop of its own (here: the test's
// waits), so Qt's aboutToQuit is never sent.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "platform/app_folder.h"
#include "platform/prefs_store.h"
#include "shop_scope.h"
#include "shop_view.h"
#include "temp_dir.h"
#include "tk_engine.h"

namespace tk {
namespace {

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

TEST(AppShutdown, ChangesJustBeforeTheViewIsDestroyedAreInTheFile) {
    test::TempDir home;
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.path().string()));
    // Nothing listens on port 1 of loopback: the shop opens from the cached catalogue.
    qputenv("TOVOKESTA_CATALOG_URL", "https://127.0.0.1:1/tovokesta");
    qunsetenv("TOVOKESTA_CATALOG_CA");

    const auto folder = platform::appDataFolder();
    ASSERT_TRUE(folder);
    const auto file = *folder / platform::PrefsStore::kFileName;
    nlohmann::ordered_json prefs;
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
    TkViewControllerRef controller = tk_view_controller_create(800, 600, engine);
    ASSERT_NE(controller, nullptr);

    QQmlEngine* qml = appQmlEngine();
    ASSERT_NE(qml, nullptr);
    auto* scope = qml->singletonInstance<ShopScope*>(qmlTypeId("TovoKesta", 1, 0, "ShopScope"));
    ASSERT_NE(scope, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope->shop() && scope->store(); }, 20'000));
    const auto& products = scope->shop()->shop().products;  // gone with the view
    ASSERT_GE(products.size(), 2u);
    const std::string one = products[0].slug;
    const std::string two = products[1].slug;

    // The first change starts a write; the second waits behind it for the event loop, which
    // will not run again.
    ShopStore* store = scope->store();
    auto first = store->addToCart(one, 1);
    auto second = store->addToCart(two, 2);
    tk_view_controller_destroy(controller);

    const auto stored = nlohmann::ordered_json::parse(test::readFile(file));
    ASSERT_TRUE(stored.contains("tkprefs.tk-cart"));
    nlohmann::ordered_json expected;
    expected[one] = 1;
    expected[two] = 2;
    EXPECT_EQ(nlohmann::ordered_json::parse(stored["tkprefs.tk-cart"].get<std::string>()),
              expected);
}

}  // namespace
}  // namespace tk
