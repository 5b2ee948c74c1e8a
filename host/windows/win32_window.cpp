// SPDX-License-Identifier: MIT
#include "win32_window.h"

#include <dwmapi.h>

#include "resource.h"
#include "tk_engine.h"

namespace {

// Wraps one Win32 window in an object and routes its messages to virtual methods. CreateTopLevel
// registers the shared window class when needed and passes the object to CreateWindowExW;
// WindowProcedure stores that pointer in the window at WM_NCCREATE and uses it to forward later
// messages to HandleWindowMessage. Destruction can start from DestroyTopLevel or from Windows, and
// both ways meet in the WM_DESTROY case. The class registration is shared by the window objects
// and given up when the last of them goes.
constexpr wchar_t _className[] = L"TOVOKESTA_HOST_WINDOW";
constexpr wchar_t _personalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr DWORD _immersiveDarkModeAttribute = 20;

// Process-wide bookkeeping of the window class, made at first use.
struct WindowClassRecord {
    // Counts Win32Window objects, not open windows: an object whose window is closed still keeps
    // the class registered.
    int liveWindowCount = 0;
    bool classRegistered = false;
};

WindowClassRecord& _windowClass() {
    static WindowClassRecord record;
    return record;
}

// The procedure comes in as a parameter because WindowProcedure is a private member, which this
// free function cannot name.
bool _registerClass(WNDPROC procedure) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = _className;
    return RegisterClassW(&windowClass) != 0;
}

void _releaseClassIfUnused() {
    WindowClassRecord& record = _windowClass();
    if (record.liveWindowCount != 0) return;
    UnregisterClassW(_className, GetModuleHandleW(nullptr));
    record.classRegistered = false;
}

}  // namespace

Win32Window::Win32Window() {
    ++_windowClass().liveWindowCount;
}

Win32Window::~Win32Window() {
    // The count drops first, so that the last object's DestroyTopLevel finds 0 and unregisters the
    // class; in the other order it would still find 1.
    --_windowClass().liveWindowCount;
    DestroyTopLevel();
}

bool Win32Window::CreateTopLevel(const std::wstring& title, const Point& origin, const Size& size) {
    // On a first creation this only runs the OnWindowDestroyed hook. The class stays registered,
    // since this object is itself counted.
    DestroyTopLevel();

    WindowClassRecord& record = _windowClass();
    if (!record.classRegistered) {
        if (!_registerClass(WindowProcedure)) return false;
        record.classRegistered = true;
    }

    const HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
    // At 144 DPI the scale is 1.5: an origin of 10,10 becomes 15,15 and a size of 1280 by 720
    // becomes 1920 by 1080. Fractions are cut off, so 12.5 gives 12.
    const double scale = tk_get_dpi_for_monitor(reinterpret_cast<TkMonitor>(monitor)) / 96.0;

    const HWND window = CreateWindowExW(
        0, _className, title.c_str(), WS_OVERLAPPEDWINDOW, static_cast<int>(origin.x * scale),
        static_cast<int>(origin.y * scale), static_cast<int>(size.width * scale),
        static_cast<int>(size.height * scale), nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (window == nullptr) return false;

    ApplyTitleBarTheme(window);
    // When the hook returns false the window still exists, and stays until DestroyTopLevel,
    // another CreateTopLevel or the destructor removes it.
    return OnWindowCreated();
}

bool Win32Window::ShowNormal() {
    return ShowWindow(windowHandle, SW_SHOWNORMAL) != 0;
}

void Win32Window::BringToFront() {
    if (windowHandle == nullptr) return;
    // SW_RESTORE is kept for a minimised window because it would also shrink a maximised one to
    // its normal size.
    ShowWindow(windowHandle, IsIconic(windowHandle) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(windowHandle);
}

void Win32Window::DestroyTopLevel() {
    // The hook runs even without a window, and twice when DestroyWindow below sends WM_DESTROY,
    // which comes back into this method. Overrides must tolerate repeated calls.
    OnWindowDestroyed();
    if (windowHandle != nullptr) {
        DestroyWindow(windowHandle);
        windowHandle = nullptr;
    }
    _releaseClassIfUnused();
}

void Win32Window::EmbedChild(HWND child) {
    childHandle = child;
    SetParent(child, windowHandle);
    const RECT frame = ClientRect();
    MoveWindow(child, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               TRUE);
    SetFocus(child);
}

void Win32Window::SetQuitWhenClosed(bool flag) {
    quitWhenClosed = flag;
}

RECT Win32Window::ClientRect() const {
    RECT frame{};
    GetClientRect(windowHandle, &frame);
    return frame;
}

LRESULT Win32Window::HandleWindowMessage(HWND window, UINT message, WPARAM wparam,
                                         LPARAM lparam) noexcept {
    switch (message) {
        case WM_DESTROY:
            // Cleared first, so that the nested DestroyTopLevel does not call DestroyWindow on a
            // window already being destroyed.
            windowHandle = nullptr;
            DestroyTopLevel();
            if (quitWhenClosed) PostQuitMessage(0);
            return 0;
        case WM_DPICHANGED: {
            // Windows suggests a rectangle fitting the new DPI. Taking it over changes the size,
            // and the resulting WM_SIZE makes the child follow.
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_SIZE:
            // WM_SIZE also arrives during creation, before EmbedChild has set a child.
            if (childHandle != nullptr) {
                const RECT frame = ClientRect();
                MoveWindow(childHandle, frame.left, frame.top, frame.right - frame.left,
                           frame.bottom - frame.top, TRUE);
            }
            return 0;
        case WM_ACTIVATE:
            // DefWindowProcW would focus the top-level window itself, so the message ends here.
            if (childHandle != nullptr) SetFocus(childHandle);
            return 0;
        case WM_DWMCOLORIZATIONCOLORCHANGED:
            ApplyTitleBarTheme(window);
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

bool Win32Window::OnWindowCreated() {
    return true;
}

void Win32Window::OnWindowDestroyed() {}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) noexcept {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32Window*>(
            reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        EnableNonClientScaling(window);
        // Set here because messages sent before CreateWindowExW returns already reach
        // HandleWindowMessage, which works with windowHandle.
        self->windowHandle = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages sent before WM_NCCREATE, such as the first WM_GETMINMAXINFO, find no stored object
    // and get the default handling.
    if (self != nullptr) return self->HandleWindowMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

void Win32Window::EnableNonClientScaling(HWND window) {
    const HMODULE user32 = LoadLibraryA("User32.dll");
    if (user32 == nullptr) return;
    using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
    // Looked up at run time, so the program also starts where User32 lacks this function; the call
    // is then left out.
    const FARPROC found = GetProcAddress(user32, "EnableNonClientDpiScaling");
    if (found != nullptr) {
        // Through the generic function type, which converts to any other without warnings.
        reinterpret_cast<EnableNonClientDpiScalingFunction>(reinterpret_cast<void (*)()>(found))(
            window);
    }
    FreeLibrary(user32);
}

void Win32Window::ApplyTitleBarTheme(HWND window) {
    DWORD light = 0;
    DWORD size = sizeof(light);
    if (RegGetValueW(HKEY_CURRENT_USER, _personalizeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD,
                     nullptr, &light, &size) != ERROR_SUCCESS) {
        return;
    }
    // A stored 0 means dark. Any other value sets FALSE explicitly, which turns a dark title bar
    // light again after the user switches.
    const BOOL dark = light == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window, _immersiveDarkModeAttribute, &dark, sizeof(dark));
}
