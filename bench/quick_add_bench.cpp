// SPDX-License-Identifier: MIT
// Quick adds on the shop's main frame (its four tab pages alive, the Shop tab shown), each
// waited for until its frame is drawn (all drawing on this thread, so the CPU time includes it),
// in two comparisons made in the same run:
// - a catalogue of 5,000 loyalty tiers and 5,000 delivery options against one of 3 of each;
// - a stored cart of 222,427 entries (7 MB of "tk-cart", slugs the catalogue lacks) against one
//   of 3 lines, with the 3-tier catalogue.
//
//   quick_add_bench [ADDS [CART_ADDS]]    (defaults 100 and 10)
//
// Run it on a display (e.g. under xvfb-run).
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include "core/catalog.h"
#include "core/store.h"
#include "platform/prefs_store.h"
#include "ui/look/app_settings.h"
#include "ui/shell/shop_scope.h"
#include "ui/shell/shop_view.h"

namespace {

// The sample-like products, `rungs` tiers 10 points apart and `rungs` delivery options.
tk::Shop generatedShop(int rungs) {
    tk::Json products = tk::Json::array();
    for (int i = 0; i < 12; ++i)
        products.push_back({{"slug", "p" + std::to_string(i)},
                            {"name", "Product number " + std::to_string(i)},
                            {"category", i % 2 ? "Coffee" : "Grill Gear"},
                            {"price", 1.0 + i}});
    tk::Json tiers = tk::Json::array(), shipping = tk::Json::array();
    for (int i = 0; i < rungs; ++i) {
        tiers.push_back({{"id", "t" + std::to_string(i)},
                         {"name", "Tier " + std::to_string(i)},
                         {"min", i * 10},
                         {"discount", i % 30}});
        shipping.push_back({{"id", "s" + std::to_string(i)},
                            {"label", "Option " + std::to_string(i)},
                            {"eta", "Some days"},
                            {"cost", i * 0.5}});
    }
    const tk::Json config = {
        {"categories", {"Grill Gear", "Coffee"}}, {"tiers", tiers}, {"shipping", shipping}};
    return tk::Shop::parse(products, config);
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Result {
    double cpu = 0, wall = 0;
};

// A stored cart of `lines` entries: three of the catalogue's products and then slugs it lacks
// ("gone-000000000000000001", ...), as JSON text.
std::string storedCart(int lines) {
    std::string text = R"({"p0":1,"p1":2,"p2":3)";
    char slug[32];
    for (int i = 3; i < lines; ++i) {
        std::snprintf(slug, sizeof slug, R"(,"gone-%018d":1)", i);
        text += slug;
    }
    return text + "}";
}

// Opens the main frame over a shop of `rungs` tiers and options, on a store whose preferences
// file holds `cart` as its stored cart, and quick-adds `adds` times.
Result quickAdds(int rungs, const std::string& cart, int adds) {
    QTemporaryDir folder;
    const auto file = std::filesystem::path(folder.path().toStdString()) / "preferences.json";
    {
        QFile prefs(QString::fromStdString(file.string()));
        const tk::Json seeded = {
            {std::string(tk::platform::PrefsStore::kPrefix) + "tk-cart", cart}};
        if (!prefs.open(QIODevice::WriteOnly) ||
            prefs.write(QByteArray::fromStdString(seeded.dump())) < 0)
            std::exit(1);
    }
    tk::ShopStore store([file] { return tk::platform::PrefsStore::open(file); });
    QCoro::waitFor(store.load());
    tk::ShopView shop(generatedShop(rungs));

    QQmlEngine engine;
    tk::applyAppSettings(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport TovoKesta\nShell {}", QUrl());
    auto* scope =
        engine.singletonInstance<tk::ShopScope*>(qmlTypeId("TovoKesta", 1, 0, "ShopScope"));
    scope->setShop(&shop);
    scope->setStore(&store);

    QQuickWindow window;
    window.resize(1280, 720);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) std::exit(1);
    std::unique_ptr<QQuickItem> shell(qobject_cast<QQuickItem*>(component.create()));
    if (!shell) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    shell->setParentItem(window.contentItem());
    shell->setSize(window.size());
    QTest::qWait(1'000);  // first frames and fonts

    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = cpuSeconds();
    for (int i = 0; i < adds; ++i) {
        swapped.clear();
        QCoro::waitFor(store.addToCart("p" + std::to_string(i % 12)));
        window.update();
        if (!swapped.wait(10'000)) std::fprintf(stderr, "no frame after add %d\n", i);
    }
    Result result{cpuSeconds() - cpuBefore, double(clock.nsecsElapsed()) / 1e9};
    shell.reset();
    scope->setStore(nullptr);
    scope->setShop(nullptr);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QSG_RENDER_LOOP", "basic");
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);  // the work's time, not the display's refresh
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    const int adds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const int cartAdds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    const std::string smallCart = storedCart(3);

    const Result few = quickAdds(3, smallCart, adds);
    const Result many = quickAdds(5'000, smallCart, adds);
    std::printf("%d quick adds on the main frame, 1280 x 720, a frame after each\n", adds);
    std::printf("%-34s %10s %10s\n", "catalogue", "CPU s", "wall s");
    std::printf("%-34s %10.2f %10.2f\n", "3 tiers, 3 delivery options", few.cpu, few.wall);
    std::printf("%-34s %10.2f %10.2f\n", "5,000 tiers, 5,000 delivery options", many.cpu,
                many.wall);
    std::printf("ratio (CPU) %.2f\n", many.cpu / few.cpu);

    const std::string largeCart = storedCart(222'427);
    const Result small = quickAdds(3, smallCart, cartAdds);
    const Result large = quickAdds(3, largeCart, cartAdds);
    std::printf("\n%d quick adds on the main frame, 3 tiers, a frame after each\n", cartAdds);
    std::printf("%-34s %10s %10s\n", "stored cart", "CPU s", "wall s");
    std::printf("%-34s %10.2f %10.2f\n", "3 lines", small.cpu, small.wall);
    std::printf("%-34s %10.2f %10.2f\n",
                ("222,427 lines (" + std::to_string(largeCart.size() / 1000) + " kB)").c_str(),
                large.cpu, large.wall);
    std::printf("ratio (CPU) %.2f\n", large.cpu / small.cpu);
    return 0;
}
