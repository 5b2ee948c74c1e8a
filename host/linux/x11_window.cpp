// SPDX-License-Identifier: MIT
#include "x11_window.h"

#include "tk_engine.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

// Runs one top-level X window with an embedded child that fills it and receives its keyboard
// focus. `CreateTopLevel` makes the window unmapped and hands over to `OnWindowCreated`, where a
// subclass embeds its child; events then reach `HandleWindowEvent` through `PumpEvents`. Closing
// by the window manager, by the program or by another client ends in `Close`. Callers give sizes
// in logical units, while `clientSize_` holds physical pixels.
int scaled(int logical, double scale) {
    return static_cast<int>(logical * scale);
}

// Requests fail asynchronously in X: errors are counted here instead of ending the program,
// as Xlib's default handler would (focusing a child that is not viewable yet, for example).
int errorCount = 0;

int countError(Display*, XErrorEvent*) {
    ++errorCount;
    return 0;
}

}  // namespace

X11Window::X11Window(Display* display)
    : display_(display),
      wmProtocols_(XInternAtom(display, "WM_PROTOCOLS", False)),
      wmDeleteWindow_(XInternAtom(display, "WM_DELETE_WINDOW", False)) {
    // The handler applies to the whole process, so errors from other Xlib users in it are counted
    // too.
    XSetErrorHandler(countError);
}

// `OnWindowDestroyed` is not called from here, since the derived part is already gone; a subclass
// releases its own things in its destructor. The display stays open for its owner to close.
X11Window::~X11Window() {
    if (windowHandle_) {
        XDestroyWindow(display_, windowHandle_);
        XFlush(display_);
    }
}

bool X11Window::CreateTopLevel(const std::string& title, Point origin, Size size) {
    DestroyTopLevel();

    const TkMonitor monitor = tk_monitor_from_point(origin.x, origin.y);
    // 96 dpi is scale 1. At 144 dpi the scale is 1.5, so a size of 1280 by 720 becomes 1920 by
    // 1080 and an origin of 10 becomes 15; fractions are cut off.
    const double scale = tk_get_dpi_for_monitor(monitor) / 96.0;
    const Point position{scaled(origin.x, scale), scaled(origin.y, scale)};
    const Size outer{scaled(size.width, scale), scaled(size.height, scale)};
    // X rejects a zero width or height, and a negative one would turn into a huge number in the
    // unsigned casts below.
    if (outer.width <= 0 || outer.height <= 0) return false;

    errorCount = 0;
    XSetWindowAttributes attributes{};
    // With no background the server paints nothing itself, which avoids a flash of colour before
    // the child draws.
    attributes.background_pixmap = None;
    attributes.event_mask = StructureNotifyMask | FocusChangeMask;
    windowHandle_ = XCreateWindow(
        display_, DefaultRootWindow(display_), position.x, position.y,
        static_cast<unsigned>(outer.width), static_cast<unsigned>(outer.height), 0, CopyFromParent,
        InputOutput, CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
    // XCreateWindow returns an id without waiting for the server, so a refusal shows up later, in
    // the error count after XSync.
    if (!windowHandle_) return false;
    clientSize_ = outer;
    scale_ = scale;

    SetTitle(title);
    XClassHint classHint{const_cast<char*>("tovokesta_app"), const_cast<char*>("TovoKesta")};
    XSetClassHint(display_, windowHandle_, &classHint);
    XSizeHints sizeHints{};
    sizeHints.flags = PPosition | PSize;
    sizeHints.x = position.x;
    sizeHints.y = position.y;
    sizeHints.width = outer.width;
    sizeHints.height = outer.height;
    XSetWMNormalHints(display_, windowHandle_, &sizeHints);
    // Asks the window manager to send a message on close; without it, closing would typically cut
    // the program's display connection.
    XSetWMProtocols(display_, windowHandle_, &wmDeleteWindow_, 1);
    // Waits until the server has handled every request so far, so their errors have reached
    // `countError` before the count is read.
    XSync(display_, False);
    if (errorCount > 0) {
        XDestroyWindow(display_, windowHandle_);
        windowHandle_ = 0;
        return false;
    }

    // If the hook returns false the window still exists; the destructor or the next
    // `CreateTopLevel` destroys it.
    return OnWindowCreated();
}

void X11Window::SetMinimumSize(Size size) {
    if (!windowHandle_) return;
    XSizeHints hints{};
    long supplied = 0;
    // Setting the hints replaces the whole property, so the position and size stored at creation
    // are read back and kept.
    XGetWMNormalHints(display_, windowHandle_, &hints, &supplied);
    hints.flags |= PMinSize;
    hints.min_width = scaled(size.width, scale_);
    hints.min_height = scaled(size.height, scale_);
    XSetWMNormalHints(display_, windowHandle_, &hints);
    XFlush(display_);
}

void X11Window::SetTitle(const std::string& title) {
    XStoreName(display_, windowHandle_, title.c_str());
    // Window managers that follow EWMH prefer this property, which is defined as UTF-8, to the
    // older name set above.
    XChangeProperty(display_, windowHandle_, XInternAtom(display_, "_NET_WM_NAME", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
}

void X11Window::ShowNormal() {
    if (!windowHandle_) return;
    XMapWindow(display_, windowHandle_);
    XFlush(display_);
}

void X11Window::BringToFront() {
    if (!windowHandle_) return;
    XMapRaised(display_, windowHandle_);
    // EWMH: a request from a pager-like source, which window managers honour over focus
    // stealing rules; without a window manager the raise above is all there is.
    XEvent activate{};
    activate.xclient.type = ClientMessage;
    activate.xclient.window = windowHandle_;
    activate.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    activate.xclient.format = 32;
    activate.xclient.data.l[0] = 2;  // source: a pager
    activate.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &activate);
    XFlush(display_);
}

void X11Window::DestroyTopLevel() {
    // The hook runs while the X window still exists, so a subclass can take down its embedded view
    // before the parent goes.
    OnWindowDestroyed();
    childHandle_ = 0;
    if (windowHandle_) {
        XDestroyWindow(display_, windowHandle_);
        XFlush(display_);
        // Once this is zero, the DestroyNotify that follows no longer matches in `PumpEvents`, so
        // it does not cause a second `Close`.
        windowHandle_ = 0;
    }
}

void X11Window::Close() {
    DestroyTopLevel();
    if (quitWhenClosed_) tk_loop_quit(0);
}

void X11Window::EmbedChild(Window child) {
    childHandle_ = child;
    XReparentWindow(display_, child, windowHandle_, 0, 0);
    // Placed and mapped while the parent may still be hidden; the child becomes viewable when the
    // parent is mapped.
    XMoveResizeWindow(display_, child, 0, 0, static_cast<unsigned>(clientSize_.width),
                      static_cast<unsigned>(clientSize_.height));
    XMapWindow(display_, child);
    XFlush(display_);
}

void X11Window::FocusChild() {
    if (!childHandle_) return;
    XSetInputFocus(display_, childHandle_, RevertToParent, CurrentTime);
    XFlush(display_);
}

void X11Window::PumpEvents() {
    // Drains the queue completely, because the event loop watches the socket and not Xlib's queue.
    // A handler may close the window midway; the rest of its events are then discarded by the
    // handle check.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (windowHandle_ && event.xany.window == windowHandle_) HandleWindowEvent(event);
    }
}

void X11Window::HandleWindowEvent(const XEvent& event) {
    switch (event.type) {
        case ClientMessage:
            if (event.xclient.message_type == wmProtocols_ &&
                static_cast<Atom>(event.xclient.data.l[0]) == wmDeleteWindow_) {
                Close();
            }
            break;
        case DestroyNotify:
            // Destroyed by another client: the window is gone, the rest is as for closing.
            windowHandle_ = 0;
            // With the handle already zero, `DestroyTopLevel` skips XDestroyWindow but still runs
            // the hook, and the loop still quits if set to.
            Close();
            break;
        case ConfigureNotify:
            // The size the window manager actually granted replaces the one asked for at creation.
            clientSize_ = Size{event.xconfigure.width, event.xconfigure.height};
            if (childHandle_) {
                XMoveResizeWindow(display_, childHandle_, 0, 0,
                                  static_cast<unsigned>(clientSize_.width),
                                  static_cast<unsigned>(clientSize_.height));
                XFlush(display_);
            }
            break;
        case MapNotify:
            // X refuses focus for a window that is not viewable, so mapping is the first moment
            // the child can take it.
            FocusChild();
            break;
        case FocusIn:
            // Focus that arrives from the window manager, not focus moving down into the child.
            if (event.xfocus.detail != NotifyInferior && event.xfocus.detail != NotifyPointer) {
                FocusChild();
            }
            break;
        default:
            break;
    }
}
