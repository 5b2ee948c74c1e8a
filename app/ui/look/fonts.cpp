// SPDX-License-Identifier: MIT
#include "ui/look/fonts.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFontDatabase>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace tk {
namespace {

// The registration started last, on the UI thread.
QFuture<void>& pendingFonts() {
    static QFuture<void> pending = QtFuture::makeReadyFuture();
    return pending;
}

}  // namespace

QString appFontFolder(const QString& assetsFolder) {
    if (assetsFolder.isEmpty()) return {};
    return QDir(assetsFolder).filePath(QStringLiteral("fonts"));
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

void startLoadingAppFonts(const QString& folder) {
    // The font database is thread-safe; the families are not needed here.
    pendingFonts() = QtConcurrent::run([folder] { loadAppFonts(folder); });
}

QCoro::Task<> appFontsLoaded() {
    QFuture<void> pending = pendingFonts();
    co_await pending;
}

}  // namespace tk
