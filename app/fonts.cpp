/*
 * Derives the font folder from the asset folder and registers the font files found there with Qt,
 * collecting their family names.
 */
#include "fonts.h"

#include <QDir>
#include <QFontDatabase>

namespace tk {

QString appFontFolder(const QString& assetsFolder) {
    // An empty QDir path would mean the current directory.
    if (assetsFolder.isEmpty()) return {};
    return QDir(assetsFolder).filePath(QStringLiteral("fonts"));
}

QStringList loadAppFonts(const QString& folder) {
    QStringList families;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({"*.ttf", "*.otf"}, QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(name));
        // Qt returns -1 for a font it cannot load.
        if (id >= 0) families << QFontDatabase::applicationFontFamilies(id);
    }
    return families;
}

}  // namespace tk
