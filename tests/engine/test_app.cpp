// A tiny application library for the engine's tests: it records the arguments its entry point
// was given (one a line, then "assets:" and the asset folder) and mounts a rectangle with a text.
// TK_TEST_APP_MODE "fail" makes the entry point fail and "unmounted" makes it return success
// without mounting anything.

#include "tk_engine.h"

#include <QByteArray>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace {

void recordArguments(const TkAppContext* context) {
    const QString path = qEnvironmentVariable("TK_TEST_APP_RECORD");
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    for (int i = 0; i < context->argc; ++i) {
        file.write(context->argv[i]);
        file.write("\n");
    }
    file.write(QByteArray("assets:") + context->assets_path + "\n");
}

}  // namespace

extern "C" TK_ENGINE_API int tk_app_main(TkAppContext* context) {
    recordArguments(context);
    const QByteArray mode = qgetenv("TK_TEST_APP_MODE");
    if (mode == "fail") return 1;
    if (mode == "unmounted") return 0;

    QQmlComponent component(static_cast<QQmlEngine*>(context->qml_engine));
    component.setData(
        "import QtQuick\n"
        "Rectangle { color: \"#E07B28\"\n"
        "  Text { anchors.centerIn: parent; text: \"TovoKesta engine test\" } }\n",
        QUrl());
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) return 2;
    context->mount(context, root);
    return 0;
}
