// SPDX-License-Identifier: MIT
// On Linux the monitors are the Qt screens and a TkMonitor is the address of a QScreen that is
// still attached; Windows hosts pass an HMONITOR.

#include "monitors.h"

#include "gui_application.h"

#include <qpa/qplatformscreen.h>
#include <QGuiApplication>
#include <QScreen>

#include <limits>

#if defined(_WIN32)
#include <shellscalingapi.h>
#include <windows.h>
#endif

namespace {

// The screen's rectangle in device pixels, as the window system places it.
QRect nativeGeometry(const QScreen* screen) {
    return screen->handle()->geometry();
}

qint64 squaredDistance(const QRect& rect, const QPoint& point) {
    const qint64 dx = point.x() < rect.left()    ? rect.left() - point.x()
                      : point.x() > rect.right() ? point.x() - rect.right()
                                                 : 0;
    const qint64 dy = point.y() < rect.top()      ? rect.top() - point.y()
                      : point.y() > rect.bottom() ? point.y() - rect.bottom()
                                                  : 0;
    return dx * dx + dy * dy;
}

QScreen* attachedScreen(TkMonitor monitor) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (reinterpret_cast<TkMonitor>(screen) == monitor) return screen;
    }
    return nullptr;
}

}  // namespace

namespace tk {

unsigned hostWindowDpi(TkNativeWindow view, TkNativeWindow container) {
#if defined(_WIN32)
    const HWND own = reinterpret_cast<HWND>(view);
    const HWND top = own ? GetAncestor(own, GA_ROOT) : nullptr;
    if (!top || top == own || top == reinterpret_cast<HWND>(container)) return 0;
    return tk_get_dpi_for_monitor(
        reinterpret_cast<TkMonitor>(MonitorFromWindow(top, MONITOR_DEFAULTTONEAREST)));
#else
    (void)view;
    (void)container;
    return 0;
#endif
}

}  // namespace tk

extern "C" {

TK_ENGINE_API TkMonitor tk_monitor_from_point(int x, int y) {
    tk::ensureGuiApplication();
    const QPoint point(x, y);
    QScreen* nearest = nullptr;
    qint64 best = std::numeric_limits<qint64>::max();
    for (QScreen* screen : QGuiApplication::screens()) {
        const qint64 distance = squaredDistance(nativeGeometry(screen), point);
        if (distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return reinterpret_cast<TkMonitor>(nearest);
}

TK_ENGINE_API uint32_t tk_get_dpi_for_monitor(TkMonitor monitor) {
#if defined(_WIN32)
    // Windows hosts pass an HMONITOR of their own.
    UINT dpiX = 0, dpiY = 0;
    if (monitor && SUCCEEDED(GetDpiForMonitor(reinterpret_cast<HMONITOR>(monitor),
                                              MDT_EFFECTIVE_DPI, &dpiX, &dpiY))) {
        return dpiX;
    }
#endif
    tk::ensureGuiApplication();
    QScreen* screen = attachedScreen(monitor);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return 96;
    // The platform's logical DPI, before Qt's own high-DPI scaling divides it back to 96.
    return static_cast<uint32_t>(qRound(screen->handle()->logicalDpi().first));
}

}  // extern "C"
