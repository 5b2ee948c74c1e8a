// SPDX-License-Identifier: MIT
#pragma once
// The fonts the app ships in its assets: colour emoji and the Material icon font, so every
// machine shows the same pictures.
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

namespace tk {

// The folder "fonts" of the engine's asset folder; empty when there is no asset folder.
QString appFontFolder(const QString& assetsFolder);

// Adds every .ttf/.otf file of `folder` to the application's fonts; returns the families
// added. A file that cannot be loaded is skipped.
QStringList loadAppFonts(const QString& folder);

// Starts loadAppFonts(folder) on a worker thread and returns at once: reading and registering
// the shipped fonts (about 10 MB of colour emoji) takes longer than the first frame, which
// shows none of them.
void startLoadingAppFonts(const QString& folder);

// Finishes once the fonts started by startLoadingAppFonts are registered; at once when none
// were started. Nothing that shows a shipped font may be shown before.
QCoro::Task<> appFontsLoaded();

}  // namespace tk
