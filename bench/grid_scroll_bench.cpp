// SPDX-License-Identifier: MIT
// Scrolls the Shop tab's product grid over a generated 10,000-product catalogue from top to
// bottom, one step per frame, and reports the frame times (median and worst) against the same
// scroll of a bare grid of plain rectangles of the same size, in the same run and window.
//
//   grid_scroll_bench [STEP_PX]    (default 264: one row of tiles per frame)
//
// Run it on a display (e.g. under xvfb-run); the frame time is from setting the new scroll
// position to the frame being swapped, so it includes building the tiles that scroll in.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QTest>

#include "core/catalog.h"
#include "core/store.h"
#include "ui/look/app_settings.h"
#include "ui/shell/shop_scope.h"
#include "ui/shell/shop_view.h"

namespace {

constexpr int kProducts = 10'000;

tk::Shop generatedShop() {
    tk::Json products = tk::Json::array();
    const char* categories[] = {"Grill Gear", "Coffee", "Flannel", "Workshop Toys"};
    const char* badges[] = {"sale", "new", "limited"};
    for (int i = 0; i < kProducts; ++i) {
        tk::Json product = {{"slug", "p" + std::to_string(i)},
                            {"name", "Product number " + std::to_string(i)},
                            {"category", categories[i % 4]},
                            {"emoji", i % 2 ? "🔥" : "☕"},
                            {"price", 1.0 + i}};
        if (i % 3 == 0) product["oldPrice"] = 2.0 + i;
        if (i % 5 < 3) product["badge"] = badges[i % 5];
        products.push_back(product);
    }
    const tk::Json config = {
        {"categories", {"Grill Gear", "Coffee", "Flannel", "Workshop Toys"}},
        {"tiers", {{{"id", "bronze"}, {"name", "Bronze"}, {"min", 0}, {"discount", 0}}}},
        {"shipping", {{{"id", "std"}, {"label", "Standard"}, {"cost", 4.9}}}}};
    return tk::Shop::parse(products, config);
}

struct FrameTimes {
    double median = 0, worst = 0;
    std::size_t frames = 0;
};

// Creates `qml` in the window, finds its grid, scrolls it from top to bottom by `step`.
FrameTimes scroll(QQmlEngine& engine, QQuickWindow& window, const QByteArray& qml, double step) {
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/grid_scroll_bench.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    root->setParentItem(window.contentItem());
    root->setSize(window.size());
    QTest::qWait(500);  // first frames, fonts and the first tiles
    const QString name = QStringLiteral("productGrid");
    auto* grid = root->objectName() == name ? root.get() : root->findChild<QQuickItem*>(name);
    if (!grid) {
        std::fprintf(stderr, "no productGrid\n");
        std::exit(1);
    }

    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    std::vector<double> times;
    QElapsedTimer clock;
    const auto end = [&] {
        return grid->property("originY").toReal() + grid->property("contentHeight").toReal() -
               grid->height();
    };
    for (double y = grid->property("originY").toReal(); y <= end(); y += step) {
        swapped.clear();
        clock.start();
        grid->setProperty("contentY", y);
        window.update();
        if (!swapped.wait(5'000)) {
            std::fprintf(stderr, "no frame at %.0f\n", y);
            break;
        }
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::fprintf(stderr, "scrolled to %.0f of %.0f px\n", grid->property("contentY").toReal(),
                 end());
    std::sort(times.begin(), times.end());
    FrameTimes result;
    result.frames = times.size();
    if (!times.empty()) {
        result.median = times[times.size() / 2];
        result.worst = times.back();
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    // Scene graph work on this thread: a frame is the sync and render after each step.
    qputenv("QSG_RENDER_LOOP", "basic");
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);  // frame times of the work, not of the display's refresh
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    const double step = argc > 1 ? std::max(1.0, std::stod(argv[1])) : 264.0;

    QQmlEngine engine;
    tk::applyAppSettings(engine);
    // The module's types are registered once something imports it.
    QQmlComponent importer(&engine);
    importer.setData("import QtQml\nimport TovoKesta\nQtObject {}", QUrl());
    std::unique_ptr<QObject> imported(importer.create());
    auto* scope =
        engine.singletonInstance<tk::ShopScope*>(qmlTypeId("TovoKesta", 1, 0, "ShopScope"));
    tk::ShopView shop(generatedShop());
    tk::ShopStore store;
    scope->setShop(&shop);
    scope->setStore(&store);

    QQuickWindow window;
    window.resize(1280, 720);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;

    const FrameTimes bare = scroll(engine, window, R"(
        import QtQuick
        GridView {
            objectName: "productGrid"
            leftMargin: 16
            rightMargin: 4
            cellWidth: Math.floor((width - 20) / 2)
            cellHeight: 264
            model: 10000
            delegate: Rectangle {
                width: GridView.view.cellWidth - 12
                height: 252
                radius: 14
                border.color: "#EADFD0"
            }
        })",
                                   step);
    const FrameTimes shopGrid = scroll(engine, window, R"(
        import QtQuick
        import TovoKesta
        ShopPage {})",
                                       step);

    std::printf("scroll of %d products, %.0f px per frame, 1280 x 720\n", kProducts, step);
    std::printf("%-28s %8s %12s %10s\n", "grid", "frames", "median ms", "worst ms");
    std::printf("%-28s %8zu %12.2f %10.2f\n", "bare rectangles", bare.frames, bare.median,
                bare.worst);
    std::printf("%-28s %8zu %12.2f %10.2f\n", "shop page (product tiles)", shopGrid.frames,
                shopGrid.median, shopGrid.worst);
    return 0;
}
