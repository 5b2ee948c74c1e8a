#pragma once
// The fonts the app ships in its assets: colour emoji and the Material icon font, so every
// machine shows the same pictures.
#include <QString>
#include <QStringList>

namespace tk {

// The folder "assets/fonts" beside the application library.
QString appFontFolder();

// Adds every .ttf/.otf file of `folder` to the application's fonts; returns the families
// added. A file that cannot be loaded is skipped.
QStringList loadAppFonts(const QString& folder);

}  // namespace tk
