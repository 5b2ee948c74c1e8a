#pragma once
// App-wide settings that live outside the QML tree: display name, locale, the Material style,
// the shipped fonts and the import path of the compiled-in QML module. Applied once before the
// root is created.
class QQmlEngine;
class QString;

namespace tk {

// `assetsFolder`: the engine's asset folder, which holds the shipped fonts.
void applyAppSettings(QQmlEngine& engine, const QString& assetsFolder);

}  // namespace tk
