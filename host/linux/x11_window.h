// SPDX-License-Identifier: MIT
#pragma once

#include <X11/Xlib.h>

#include <string>

// A top-level X11 window scaled to its monitor's DPI that keeps an embedded child window
// filling it and focused, and ends the engine's loop when it is closed.
class X11Window {
public:
    struct Point {
        int x;
        int y;
    };
    struct Size {
        int width;
        int height;
    };

    explicit X11Window(Display* display);
    virtual ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    // Creates the window, hidden, at `origin` with the outer size `size`, both in logical
    // pixels scaled by the DPI of the monitor that holds the unscaled origin. False when the
    // window cannot be made or OnWindowCreated fails.
    bool CreateTopLevel(const std::string& title, Point origin, Size size);
    // Maps the window.
    void ShowNormal();
    // Maps the window if it is not, puts it above its siblings and asks the window manager to
    // make it the active window.
    void BringToFront();
    // Runs OnWindowDestroyed and destroys the window if there is one.
    void DestroyTopLevel();
    // Makes `child` a child of the window, filling it.
    void EmbedChild(Window child);
    // Asks the window manager to keep the window at least `size` logical pixels large, scaled
    // like the window itself.
    void SetMinimumSize(Size size);
    void SetQuitWhenClosed(bool quitWhenClosed) { quitWhenClosed_ = quitWhenClosed; }
    // What closing the window from its title bar does: destroys it and, when set to, ends the
    // engine's loop with exit code 0.
    void Close();
    // The size of the window's inside, in physical pixels.
    Size ClientSize() const { return clientSize_; }
    Window windowHandle() const { return windowHandle_; }

    // Handles every event of the window's display that Xlib has read or can read without
    // blocking. Xlib reads events ahead while it sends requests, so this runs both when the
    // display's connection is readable and after requests made outside it.
    void PumpEvents();

protected:
    virtual bool OnWindowCreated() { return true; }
    virtual void OnWindowDestroyed() {}

    Display* display() const { return display_; }

private:
    void HandleWindowEvent(const XEvent& event);
    void SetTitle(const std::string& title);
    void FocusChild();

    Display* display_;
    Window windowHandle_ = 0;
    Window childHandle_ = 0;
    Size clientSize_{0, 0};
    double scale_ = 1.0;  // physical pixels per logical pixel
    bool quitWhenClosed_ = false;
    Atom wmProtocols_;
    Atom wmDeleteWindow_;
};
