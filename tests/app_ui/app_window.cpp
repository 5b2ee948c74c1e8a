// SPDX-License-Identifier: MIT
#include "app_window.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTest>

#include "screenshot.h"

namespace tk::test {

// Hosts an application library's root item in a real window. The constructor shows the window and
// waits for it to be exposed; start() then resolves the entry point, fills the context and calls
// it, and the root item comes back through _mount, which finds this object in engine_data. The
// destructor takes things down in a fixed order: library, root, window, engine.
AppWindow::AppWindow(QSize size)
    : _engine(std::make_unique<QQmlEngine>()), _window(std::make_unique<QQuickWindow>()) {
    _window->resize(size);
    _window->setTitle("TovoKesta");
    _window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(_window.get()));
}

AppWindow::~AppWindow() {
    // shutdown stays null unless the library set it, and it runs while the root, window and engine
    // still exist.
    if (_context.shutdown) _context.shutdown(&_context);
    delete _root;
    _window.reset();
    _engine.reset();
}

int AppWindow::start(const QString& library) {
    // Like the engine: the library registers QML types, so it is never unloaded.
    QLibrary app(library);
    app.setLoadHints(QLibrary::PreventUnloadHint);
    const auto entry = reinterpret_cast<TkAppEntryPoint>(app.resolve(TK_APP_DEFAULT_ENTRY_POINT));
    EXPECT_NE(entry, nullptr) << app.errorString().toStdString();
    if (!entry) return -1;
    // The shipped fonts are in the asset folder beside the library, as the engine lays it out.
    _assets = QFileInfo(library).absoluteDir().filePath("assets").toUtf8();
    // This pointer borrows from _assets, a member, so the bytes outlive this call.
    _context.assets_path = _assets.constData();
    _context.qml_engine = _engine.get();
    _context.mount = &AppWindow::_mount;
    _context.engine_data = this;
    return entry(&_context);
}

void AppWindow::_mount(TkAppContext* context, void* rootItem) {
    auto* self = static_cast<AppWindow*>(context->engine_data);
    self->_root = static_cast<QQuickItem*>(rootItem);
    QQuickItem* content = self->_window->contentItem();
    self->_root->setParentItem(content);
    self->_root->setSize(content->size());
    // With the root as context object, the connection ends when the root is deleted.
    QObject::connect(content, &QQuickItem::widthChanged, self->_root,
                     [self, content] { self->_root->setWidth(content->width()); });
    QObject::connect(content, &QQuickItem::heightChanged, self->_root,
                     [self, content] { self->_root->setHeight(content->height()); });
}

QImage AppWindow::grab() {
    return _window->grabWindow();
}

void AppWindow::saveScreenshot(const QString& name) {
    test::saveScreenshot(*_window, name);
}

}  // namespace tk::test
