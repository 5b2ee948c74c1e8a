#pragma once
// The fonts the app ships in its assets: colour emoji and the Material icon font, so every
// machine shows the same pictures.
#include <QString>
#include <QStringList>

namespace tk {

// The folder "fonts" of the engine's asset folder; empty when there is no asset folder.
QString appFontFolder(const QString& assetsFolder);

// Adds every .ttf/.otf file of `folder` to the application's fonts; returns the families
// added. A file that cannot be loaded is skipped.
QStringList loadAppFonts(const QString& folder);

}  // namespace tk
