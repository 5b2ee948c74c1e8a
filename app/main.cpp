// SPDX-License-Identifier: MIT
// The application library's entry point: registers the platform services, then `main`
// mounts the root component TovoKestaApp in the engine's view.
#include <cstdio>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include "core/api.h"
#include "platform/services.h"
#include "platform/shutdown.h"
#include "tk_engine.h"
#include "ui/access/accessible_extras.h"
#include "ui/look/app_settings.h"
#include "ui/look/fonts.h"

namespace tk {
namespace {

// The engine's shutdown hook: the preference writes finished, then the catalogue client's
// network threads ended.
void shutDown(TkAppContext* context) {
    platform::finishPendingWork(context);
    Api::endNetworkThreads();
}

}  // namespace

// Mounts TovoKestaApp as the root of the user interface.
int main(TkAppContext* context) {
    auto* engine = static_cast<QQmlEngine*>(context->qml_engine);
    applyAppSettings(*engine);
    installAccessibleExtras();
    // The loading screen shows none of the shipped fonts; the root leaves it only once they
    // are registered.
    startLoadingAppFonts(
        appFontFolder(QString::fromUtf8(context->assets_path ? context->assets_path : "")));
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/TovoKesta/ui/shell/TovoKestaApp.qml")));
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    context->mount(context, root);
    return 0;
}

}  // namespace tk

#if defined(_WIN32)
#define TK_APP_EXPORT __declspec(dllexport)
#else
#define TK_APP_EXPORT __attribute__((visibility("default")))
#endif

extern "C" TK_APP_EXPORT int tk_app_main(TkAppContext* context) {
    tk::platform::registerPlatformServices(context->messenger, context->messenger_send);
    context->shutdown = tk::shutDown;
    return tk::main(context);
}
