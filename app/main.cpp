// The application library's entry point: registers the platform services, then `main`
// mounts the root component TovoKestaApp in the engine's view.
#include <cstdio>

#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>

#include "fonts.h"
#include "platform/services.h"
#include "tk_engine.h"

namespace tk {

namespace {

// App-wide settings that live outside the QML tree.
void _applyAppSettings(QQmlEngine& engine) {
    QGuiApplication::setApplicationDisplayName(QStringLiteral("TovoKesta"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    loadAppFonts(appFontFolder());
    // The module's QML files are compiled in under qrc:/TovoKesta.
    engine.addImportPath(QStringLiteral("qrc:/"));
}

}  // namespace

// Mounts TovoKestaApp as the root of the user interface.
int main(TkAppContext* context) {
    auto* engine = static_cast<QQmlEngine*>(context->qml_engine);
    _applyAppSettings(*engine);
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/TovoKesta/qml/TovoKestaApp.qml")));
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    context->mount(context, root);
    return 0;
}

}  // namespace tk

extern "C" __attribute__((visibility("default"))) int tk_app_main(TkAppContext* context) {
    tk::platform::registerPlatformServices(context->messenger);
    return tk::main(context);
}
