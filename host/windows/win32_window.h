// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>

// A top-level Win32 window scaled to its monitor's DPI, whose title bar follows the user's
// light or dark setting and whose one embedded child window fills the client area.
class Win32Window {
public:
    struct Point {
        int x;
        int y;
    };
    struct Size {
        int width;
        int height;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window, hidden, at `origin` with the outer size `size`, both in logical
    // pixels. A window created before is destroyed first.
    bool CreateTopLevel(const std::wstring& title, const Point& origin, const Size& size);
    // Shows the window in its normal state; true when it was visible before.
    bool ShowNormal();
    // Restores the window if it is minimised, shows it and makes it the foreground window
    // (which Windows allows when the process that asked for it has let this one).
    void BringToFront();
    // Destroys the window, if any; unregisters the window class when no window object is left.
    void DestroyTopLevel();
    // Makes `child` the window's child, filling the client area, with the keyboard focus.
    void EmbedChild(HWND child);
    // When set, destroying the window ends the thread's message loop.
    void SetQuitWhenClosed(bool flag);
    RECT ClientRect() const;

protected:
    virtual LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam,
                                        LPARAM lparam) noexcept;
    // Runs once the window exists; false makes CreateTopLevel fail.
    virtual bool OnWindowCreated();
    // Runs when the window is being destroyed.
    virtual void OnWindowDestroyed();

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam) noexcept;
    static void EnableNonClientScaling(HWND window);
    static void ApplyTitleBarTheme(HWND window);

    bool quitWhenClosed = false;
    HWND windowHandle = nullptr;
    HWND childHandle = nullptr;
};
