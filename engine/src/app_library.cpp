// SPDX-License-Identifier: MIT
#include "app_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <map>

namespace tk {
namespace {

// Every application library loaded, by path. Qt types registered by a library must stay valid,
// so none is ever unloaded.
std::map<QString, QLibrary*>& loadedLibraries() {
    static auto* libraries = new std::map<QString, QLibrary*>;  // outlives static destruction
    return *libraries;
}

}  // namespace

std::string fromProgramFolder(const std::string& path) {
    // Joined to the folder, an empty path would become the program folder itself, and callers
    // could no longer tell that none was given.
    if (path.empty()) return path;
    const QString file = QDir::fromNativeSeparators(QString::fromStdString(path));
    if (!QDir::isRelativePath(file)) return path;
    // With the program in /opt/app, "lib/../a.so" becomes /opt/app/a.so, so different spellings of
    // a relative path share one entry in the library map.
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(file))
        .toStdString();
}

bool loadAppLibrary(const std::string& path, std::string& error, void** handle) {
    const QString file = QString::fromStdString(fromProgramFolder(path));
    // A first request inserts a null entry, which a failed load must erase; the next call for that
    // path then tries again.
    QLibrary*& library = loadedLibraries()[file];
    if (!library) {
        auto* loading = new QLibrary(file);
        loading->setLoadHints(QLibrary::PreventUnloadHint);
        if (!loading->load()) {
            error = loading->errorString().toStdString();
            delete loading;
            loadedLibraries().erase(file);
            return false;
        }
        library = loading;
    }
    *handle = library;
    return true;
}

TkAppEntryPoint resolveEntryPoint(void* handle, const std::string& name) {
    auto* library = static_cast<QLibrary*>(handle);
    const char* symbol = name.empty() ? TK_APP_DEFAULT_ENTRY_POINT : name.c_str();
    return reinterpret_cast<TkAppEntryPoint>(library->resolve(symbol));
}

}  // namespace tk
