// SPDX-License-Identifier: MIT
#pragma once

#include "engine.h"
#include "tk_engine.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSize>

#include <memory>
#include <vector>

class QQmlEngine;
class QQuickWindow;
class QWindow;

struct TkView_ {
    QQuickWindow* window;
};

// Runs an engine's application in a Qt Quick window. The window is a native child of a hidden
// container window, so it stays off screen until a host reparents it into its own window.
struct TkViewController_ {
    // Null when the view cannot be made; the engine then stays the caller's.
    static TkViewController_* create(int width, int height, TkEngine_* engine);
    ~TkViewController_();
    TkViewController_(const TkViewController_&) = delete;
    TkViewController_& operator=(const TkViewController_&) = delete;

    // Schedules a frame. When the window has not become exposed shortly after (a host may keep
    // its own window hidden until the first frame), the frame is rendered offscreen instead
    // (or, once the view has drawn before, not at all), so that a waiting next-frame callback
    // still runs.
    void requestFrame();

    // Draws the content at `dpi` (96 at 100 %) whatever the view window's screen says: what
    // the window's own device pixel ratio lacks is made up by scaling the content. 0 follows
    // the screen again. A host reports the DPI of the monitor its window is on.
    void setContentDpi(unsigned dpi);
    // Takes the DPI of the monitor of the top-level window that holds the view (Windows; the
    // view then sits in a host window, whose monitor its own screen does not follow).
    void followHostWindowDpi();
    // The mounted root's minimumWidth and minimumHeight, in logical pixels (0 when absent).
    QSize minimumSize() const;

    std::unique_ptr<TkEngine_> engine;
    TkView_ view{nullptr};

private:
    TkViewController_() = default;
    bool build(int width, int height, TkEngine_* engine);
    bool runEntryPoint(TkEngine_* engine);
    void mount(QQuickItem* root);
    void layoutContent();
    void answerUnexposedFrame();
    static void mountRoot(TkAppContext* context, void* rootItem);

    std::unique_ptr<QQmlEngine> _qmlEngine;
    std::unique_ptr<QWindow> _container;
    QQuickWindow* _window = nullptr;  // child of _container
    QPointer<QQuickItem> _root;       // the application's mounted root
    QObject _receiver;                // queued frame notifications land here, on the UI thread
    std::vector<const char*> _argv;
    TkAppContext _context{};
    bool _mounted = false;
    unsigned _contentDpi = 0;
    bool _offscreenFramePending = false;
};
