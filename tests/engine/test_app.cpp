// SPDX-License-Identifier: MIT
// A tiny application library for the engine's tests: it records to TK_TEST_APP_RECORD the
// arguments its entry point was given (one a line), "assets:" and the asset folder, and
// "company:" and the company name that the host program exports; it mounts a rectangle with a
// text and, at (20, 20), a green 100 x 100 square. TK_TEST_APP_MODE "fail" makes the
// entry point fail and "unmounted" makes it return success without mounting anything. With
// TK_TEST_APP_URL_RECORD set it asks the URL channel to open a text that is no link and records the
// reply's status and data there.

#include "tk_engine.h"

#include <QByteArray>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <dlfcn.h>

#include <string>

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
    const auto* company = static_cast<const char*>(dlsym(RTLD_DEFAULT, "tovokesta_company_name"));
    file.write(QByteArray("company:") + (company ? company : "") + "\n");
}

void recordUrlReply(TkReplyStatus status, const uint8_t* data, size_t size, void*) {
    QFile file(qEnvironmentVariable("TK_TEST_APP_URL_RECORD"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(QByteArray::number(status) + ":" +
               QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
}

void askUrlChannel(const TkAppContext* context) {
    TkMessengerRef messenger = context->messenger;
    if (qEnvironmentVariableIsEmpty("TK_TEST_APP_URL_RECORD")) return;
    const std::string message = R"({"url":"not a link"})";
    context->messenger_send(messenger, "tovokesta/url", TK_MESSAGE_JSON,
                            reinterpret_cast<const uint8_t*>(message.data()), message.size(),
                            recordUrlReply, nullptr);
}

}  // namespace

extern "C" TK_ENGINE_API int tk_app_main(TkAppContext* context) {
    recordArguments(context);
    askUrlChannel(context);
    const QByteArray mode = qgetenv("TK_TEST_APP_MODE");
    if (mode == "fail") return 1;
    if (mode == "unmounted") return 0;

    QQmlComponent component(static_cast<QQmlEngine*>(context->qml_engine));
    component.setData(
        "import QtQuick\n"
        "Rectangle { color: \"#E07B28\"\n"
        "  property int minimumWidth: 320; property int minimumHeight: 240\n"
        "  Rectangle { x: 20; y: 20; width: 100; height: 100; color: \"#3D8B5F\" }\n"
        "  Text { anchors.centerIn: parent; text: \"TovoKesta engine test\" } }\n",
        QUrl());
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) return 2;
    context->mount(context, root);
    return 0;
}
