#include "app_settings.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickStyle>

#include "fonts.h"

namespace tk {

void applyAppSettings(QQmlEngine& engine, const QString& assetsFolder) {
    QGuiApplication::setApplicationDisplayName(QStringLiteral("TovoKesta"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    loadAppFonts(appFontFolder(assetsFolder));
    // The module's QML files are compiled in under qrc:/TovoKesta.
    engine.addImportPath(QStringLiteral("qrc:/"));
}

}  // namespace tk
