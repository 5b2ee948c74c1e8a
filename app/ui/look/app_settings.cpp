// SPDX-License-Identifier: MIT
#include "ui/look/app_settings.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickStyle>

namespace tk {

void applyAppSettings(QQmlEngine& engine) {
    QGuiApplication::setApplicationDisplayName(QStringLiteral("TovoKesta"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("TovoKesta.Style"));
    // The module's QML files are compiled in under qrc:/TovoKesta.
    engine.addImportPath(QStringLiteral("qrc:/"));
}

}  // namespace tk
