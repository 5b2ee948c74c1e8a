#include "app_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace tk {

std::string fromProgramFolder(const std::string& path) {
    if (path.empty()) return path;
    const QString file = QDir::fromNativeSeparators(QString::fromStdString(path));
    if (!QDir::isRelativePath(file)) return path;
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(file))
        .toStdString();
}

bool loadAppLibrary(const std::string& path, std::string& error, void** handle) {
    // Qt types registered by the library must stay valid, so it is never unloaded.
    auto* library = new QLibrary(QString::fromStdString(fromProgramFolder(path)));
    library->setLoadHints(QLibrary::PreventUnloadHint);
    if (!library->load()) {
        error = library->errorString().toStdString();
        delete library;
        return false;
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
