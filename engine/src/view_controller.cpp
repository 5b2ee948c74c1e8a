// SPDX-License-Identifier: MIT
#include "view_controller.h"

#include "display_loss.h"
#include "frame_pacing.h"
#include "gui_application.h"
#include "monitors.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include <cstdio>

namespace {

// How long a view that is not on screen yet may take to become exposed before its frame is
// rendered offscreen instead. On X11 a mapped view counts as exposed even inside an unmapped
// host window, so it normally renders on its own within this time and the slower offscreen
// frame (which sets up a second graphics context) is not needed.
constexpr int kExposureGrace = 100;

bool viewFailureRequested() {
    return qEnvironmentVariable("TOVOKESTA_ENGINE_FAIL_VIEW") == "1";
}

QSize logicalSize(int width, int height, qreal devicePixelRatio) {
    return QSize(qMax(1, qRound(width / devicePixelRatio)),
                 qMax(1, qRound(height / devicePixelRatio)));
}

}  // namespace

TkViewController_* TkViewController_::create(int width, int height, TkEngine_* engine) {
    if (engine && !engine->ownedByView && !viewFailureRequested()) {
        auto* controller = new TkViewController_;
        if (controller->build(width, height, engine)) {
            controller->engine.reset(engine);
            engine->ownedByView = true;
            engine->askViewForFrame = [controller] { controller->requestFrame(); };
            return controller;
        }
        delete controller;
    }
    std::fputs("Failed to create view controller.\n", stderr);
    std::fflush(stderr);
    return nullptr;
}

bool TkViewController_::build(int width, int height, TkEngine_* engine) {
    if (!engine->entryPoint || width <= 0 || height <= 0) return false;
    tk::ensureGuiApplication();

    _container = std::make_unique<QWindow>();
    _window = new QQuickWindow(_container.get());
    const QSize size = logicalSize(width, height, _window->screen()->devicePixelRatio());
    _container->resize(size);
    _window->resize(size);
    _window->setColor(Qt::white);
    _window->create();
    if (!_window->handle() || _window->winId() == 0) return false;
    view.window = _window;
    tk::paceFrames(_window);

    QObject::connect(
        _window, &QQuickWindow::frameSwapped, &_receiver,
        [this] {
            if (this->engine) this->engine->runNextFrameCallback();
        },
        Qt::QueuedConnection);

    _qmlEngine = std::make_unique<QQmlEngine>();
    _qmlEngine->setIncubationController(_window->incubationController());
    if (!runEntryPoint(engine)) return false;
    // The view's accessible name: screen readers show it as the title of the app's frame.
    _window->setTitle(QGuiApplication::applicationDisplayName());
    QObject::connect(qGuiApp, &QGuiApplication::applicationDisplayNameChanged, _window,
                     [this] { _window->setTitle(QGuiApplication::applicationDisplayName()); });
    QObject::connect(_window, &QWindow::screenChanged, &_receiver, [this] { layoutContent(); });
    _window->show();
    return true;
}

bool TkViewController_::runEntryPoint(TkEngine_* engine) {
    for (const auto& argument : engine->arguments) _argv.push_back(argument.c_str());
    _argv.push_back(nullptr);
    _context.argc = static_cast<int>(engine->arguments.size());
    _context.argv = _argv.data();
    _context.messenger = &engine->messenger;
    _context.qml_engine = _qmlEngine.get();
    _context.mount = &TkViewController_::mountRoot;
    _context.engine_data = this;
    _context.assets_path = engine->assetsPath.c_str();
    _context.messenger_send = &tk_messenger_send;
    return engine->entryPoint(&_context) == 0 && _mounted;
}

void TkViewController_::mountRoot(TkAppContext* context, void* rootItem) {
    static_cast<TkViewController_*>(context->engine_data)
        ->mount(static_cast<QQuickItem*>(rootItem));
}

void TkViewController_::mount(QQuickItem* root) {
    if (!root) return;
    QQuickItem* content = _window->contentItem();
    QQmlEngine::setObjectOwnership(root, QQmlEngine::CppOwnership);
    root->setParent(content);  // deleted with the window
    root->setParentItem(content);
    QObject::connect(content, &QQuickItem::widthChanged, root,
                     [root, content] { root->setWidth(content->width()); });
    QObject::connect(content, &QQuickItem::heightChanged, root,
                     [root, content] { root->setHeight(content->height()); });
    // The window sets its content item to its own size on every resize; the content's scale
    // then asks for the size that fills the window once scaled.
    QObject::connect(content, &QQuickItem::widthChanged, &_receiver, [this] { layoutContent(); });
    QObject::connect(content, &QQuickItem::heightChanged, &_receiver, [this] { layoutContent(); });
    _mounted = true;
    _root = root;
    // The content item takes the window's size only with the first resize event.
    layoutContent();
    root->setSize(content->size());
}

QSize TkViewController_::minimumSize() const {
    if (!_root) return {0, 0};
    return {std::max(0, _root->property("minimumWidth").toInt()),
            std::max(0, _root->property("minimumHeight").toInt())};
}

void TkViewController_::setContentDpi(unsigned dpi) {
    if (dpi == _contentDpi) return;
    _contentDpi = dpi;
    layoutContent();
    _window->update();
}

void TkViewController_::followHostWindowDpi() {
    const unsigned dpi = tk::hostWindowDpi(static_cast<TkNativeWindow>(_window->winId()),
                                           static_cast<TkNativeWindow>(_container->winId()));
    if (dpi) setContentDpi(dpi);
}

void TkViewController_::layoutContent() {
    QQuickItem* content = _window->contentItem();
    const qreal windowRatio = _window->devicePixelRatio();
    const qreal scale = _contentDpi && windowRatio > 0 ? _contentDpi / 96.0 / windowRatio : 1.0;
    content->setTransformOrigin(QQuickItem::TopLeft);
    content->setScale(scale);
    content->setSize(QSizeF(_window->size()) / scale);
}

void TkViewController_::requestFrame() {
    _window->update();
    if (_offscreenFramePending || _window->isExposed()) return;
    _offscreenFramePending = true;
    QTimer::singleShot(kExposureGrace, &_receiver, [this] { answerUnexposedFrame(); });
}

void TkViewController_::answerUnexposedFrame() {
    _offscreenFramePending = false;
    if (!engine || !engine->hasNextFrameCallback()) return;
    if (_window->isExposed()) return;  // a real frame follows
    // Qt renders a window that cannot be shown only while its scene graph is not set up yet.
    // Once the view has drawn and is hidden again, nothing can be drawn until it shows: the
    // callback is answered all the same, so that a host waiting for a frame to show its window
    // shows it, and the view then draws for real.
    if (!_window->isSceneGraphInitialized()) _window->grabWindow();
    engine->runNextFrameCallback();
}

TkViewController_::~TkViewController_() {
    if (_context.shutdown) _context.shutdown(&_context);
    tk::noteApplicationShutDown();
    if (_window) QObject::disconnect(_window, nullptr, &_receiver, nullptr);
    delete _window;  // with it the application's items, before the QML engine that made them
    _window = nullptr;
    _container.reset();
    _qmlEngine.reset();
    if (engine) {
        engine->ownedByView = false;
        engine->askViewForFrame = nullptr;
    }
    engine.reset();
}

extern "C" {

TK_ENGINE_API TkViewControllerRef tk_view_controller_create(int width, int height,
                                                            TkEngineRef engine) {
    return TkViewController_::create(width, height, engine);
}

TK_ENGINE_API void tk_view_controller_destroy(TkViewControllerRef controller) {
    delete controller;
}

TK_ENGINE_API TkEngineRef tk_view_controller_get_engine(TkViewControllerRef controller) {
    return controller ? controller->engine.get() : nullptr;
}

TK_ENGINE_API TkViewRef tk_view_controller_get_view(TkViewControllerRef controller) {
    return controller ? &controller->view : nullptr;
}

TK_ENGINE_API void tk_view_controller_force_redraw(TkViewControllerRef controller) {
    if (!controller) return;
    // Hosts force a redraw once the view is in their window: the content takes that window's
    // monitor's scale before its first frame.
    controller->followHostWindowDpi();
    controller->requestFrame();
}

TK_ENGINE_API bool tk_view_controller_handle_top_level_window_proc(
    TkViewControllerRef controller, TkNativeWindow /*window*/, uint32_t message, uintptr_t wparam,
    intptr_t /*lparam*/, intptr_t* /*result*/) {
    // The view is a native window of its own and gets its input and size messages directly.
    // Of the host window's messages only the DPI change matters: the content takes the new
    // DPI (low word of wparam), and the host still applies the suggested rectangle itself.
    constexpr uint32_t kDpiChanged = 0x02E0;  // WM_DPICHANGED
    if (controller && message == kDpiChanged) controller->setContentDpi(wparam & 0xFFFF);
    return false;
}

TK_ENGINE_API void tk_view_controller_get_minimum_size(TkViewControllerRef controller, int* width,
                                                       int* height) {
    const QSize size = controller ? controller->minimumSize() : QSize(0, 0);
    if (width) *width = size.width();
    if (height) *height = size.height();
}

TK_ENGINE_API TkNativeWindow tk_view_get_native_window(TkViewRef view) {
    return view && view->window ? static_cast<TkNativeWindow>(view->window->winId()) : 0;
}

}  // extern "C"
