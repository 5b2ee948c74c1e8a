// SPDX-License-Identifier: MIT
// The comparison program of the start-up benchmark: a bare Qt Quick window of the shop
// window's size that shows one Text. Like the shop's host, it draws its first frame before its
// window is mapped, so an outside watcher sees the map once that frame exists.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQuickWindow window;
    window.setTitle(QStringLiteral("Bare"));
    window.setColor(Qt::white);
    window.setGeometry(10, 10, 1280, 720);

    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/BareBench/BareText.qml")));
    auto* text = qobject_cast<QQuickItem*>(component.create());
    if (!text) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    text->setParent(window.contentItem());
    text->setParentItem(window.contentItem());

    // The first frame, drawn while the window is not on screen yet; then the window is shown.
    window.grabWindow();
    window.show();
    return app.exec();
}
