#include "fonts.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

namespace tk {

QString appFontFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&appFontFolder), &info) || !info.dli_fname) return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteDir().filePath("assets/fonts");
}

QStringList loadAppFonts(const QString& folder) {
    QStringList families;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({"*.ttf", "*.otf"}, QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(name));
        if (id >= 0) families << QFontDatabase::applicationFontFamilies(id);
    }
    return families;
}

}  // namespace tk
