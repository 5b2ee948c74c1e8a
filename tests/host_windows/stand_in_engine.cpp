// SPDX-License-Identifier: MIT
// Stands in for the UI engine library (tkengine.dll) in the wine tests of the Windows host.
//
// Its view is a plain child window that paints itself orange. A forced redraw renders a frame
// off screen, from the message loop, as the real engine does (a hidden window gets no
// WM_PAINT), and reports it to the next-frame callback. Everything the host hands over
// is written to the test record (test_record.h). Environment variables steer it:
//   TK_TEST_FAIL_VIEW=1          creating the view controller fails, as in the real library
//   TK_TEST_CLAIM_MESSAGE=<n>    top-level message n is reported handled, with result 0
//   TK_TEST_DESTROY_EARLY=1      the forced redraw destroys the host window at once
//   TK_TEST_DPI_CHANGE=1         after the first frame, the window is told of a DPI change
//   TK_TEST_URL_REQUESTS=<list>  after the URL plug-in's handler is set, these messages, one
//                                per line, go to it (a leading "binary:" sends bytes)
//   TK_TEST_HOST_CLASS=<name>    the host's window class, for runs that never embed the view
// It implements the operations a Windows host and the URL plug-in use; the Linux event loop
// and sending from the host side are left out.
#define TK_ENGINE_BUILD
#include "tk_engine.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellscalingapi.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "test_record.h"

struct TkMessenger_ {
    struct Handler {
        TkMessageHandler function;
        void* user;
    };
    std::map<std::string, Handler> handlers;
};

struct TkPluginRegistrar_ {
    TkMessengerRef messenger;
};

struct TkEngine_ {
    TkMessenger_ messenger;
    std::map<std::string, TkPluginRegistrar_> registrars;
    TkVoidCallback frameCallback = nullptr;
    void* frameUser = nullptr;
};

struct TkView_ {
    HWND window = nullptr;
};

struct TkViewController_ {
    TkEngineRef engine = nullptr;
    TkView_ view;
};

struct TkMessageReply_ {};

namespace {

constexpr UINT _deliverRequestsMessage = WM_APP + 1;
constexpr UINT _dpiChangeMessage = WM_APP + 2;
constexpr UINT _frameMessage = WM_APP + 3;
constexpr wchar_t _viewClassName[] = L"TkStandInView";

// The host window's class, learnt when the view is embedded; checked again at exit.
std::wstring hostClassName;
HINSTANCE hostInstance = nullptr;
// The view last made, which delivers the test's URL requests.
HWND lastView = nullptr;

std::string _utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                        nullptr, nullptr);
    return result;
}

std::wstring _wideEnvironment(const wchar_t* name) {
    wchar_t value[4096];
    const DWORD length = GetEnvironmentVariableW(name, value, 4096);
    return length == 0 || length >= 4096 ? std::wstring() : std::wstring(value, length);
}

std::string _environment(const char* name) {
    return _utf8(
        _wideEnvironment(std::wstring(name, name + std::char_traits<char>::length(name)).c_str()));
}

void _renderFrame(HWND view) {
    RECT area{};
    GetClientRect(view, &area);
    const HDC screen = GetDC(view);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    const HBRUSH orange = CreateSolidBrush(RGB(0xE0, 0x7B, 0x28));
    FillRect(memory, &area, orange);
    DeleteObject(orange);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(view, screen);
}

std::string _hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text.empty() ? "-" : text;
}

std::string _rect(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

bool _hostClassRegistered() {
    if (hostClassName.empty()) {
        // A run whose window never got the view learns the class from the test.
        hostClassName = _wideEnvironment(L"TK_TEST_HOST_CLASS");
        hostInstance = GetModuleHandleW(nullptr);
    }
    WNDCLASSW found{};
    return !hostClassName.empty() &&
           GetClassInfoW(hostInstance, hostClassName.c_str(), &found) != 0;
}

TkViewController_* _controllerOf(HWND view) {
    return reinterpret_cast<TkViewController_*>(GetWindowLongPtrW(view, GWLP_USERDATA));
}

void _reportFrame(HWND view, TkEngineRef engine) {
    const TkVoidCallback callback = engine->frameCallback;
    if (callback == nullptr) return;
    engine->frameCallback = nullptr;
    const HWND root = GetAncestor(view, GA_ROOT);
    RECT window{};
    RECT client{};
    GetWindowRect(root, &window);
    GetClientRect(root, &client);
    recordLine("frame visible=" + std::to_string(IsWindowVisible(root) ? 1 : 0) +
               " window=" + _rect(window) + " client=" + _rect(client) +
               " icon=" + std::to_string(GetClassLongPtrW(root, GCLP_HICON) != 0) +
               " class_registered=" + std::to_string(_hostClassRegistered()));
    callback(engine->frameUser);
    recordLine("after_frame visible=" + std::to_string(IsWindowVisible(root) ? 1 : 0) +
               " focus_on_view=" + std::to_string(GetFocus() == view));
    if (_environment("TK_TEST_DPI_CHANGE") == "1") PostMessageW(view, _dpiChangeMessage, 0, 0);
}

void _changeDpi(HWND view) {
    const HWND root = GetAncestor(view, GA_ROOT);
    RECT suggested{100, 50, 100 + 1500, 50 + 1000};
    SendMessageW(root, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT window{};
    RECT client{};
    RECT child{};
    GetWindowRect(root, &window);
    GetClientRect(root, &client);
    GetClientRect(view, &child);
    recordLine("dpi_changed window=" + _rect(window) + " client=" + _rect(client) +
               " view=" + _rect(child));
}

void _deliverRequests(TkEngineRef engine) {
    const auto handler = engine->messenger.handlers.find("tovokesta/url");
    if (handler == engine->messenger.handlers.end()) return;
    std::istringstream requests(_environment("TK_TEST_URL_REQUESTS"));
    std::string request;
    while (std::getline(requests, request)) {
        TkMessageKind kind = TK_MESSAGE_JSON;
        if (request.rfind("binary:", 0) == 0) {
            kind = TK_MESSAGE_BINARY;
            request.erase(0, 7);
        }
        recordLine("request " + _hex(request));
        TkMessageReply_ reply;
        handler->second.function(&engine->messenger, "tovokesta/url", kind,
                                 reinterpret_cast<const uint8_t*>(request.data()), request.size(),
                                 &reply, handler->second.user);
    }
}

LRESULT CALLBACK _viewProcedure(HWND view, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(view, &paint);
            const HBRUSH orange = CreateSolidBrush(RGB(0xE0, 0x7B, 0x28));
            FillRect(dc, &paint.rcPaint, orange);
            DeleteObject(orange);
            EndPaint(view, &paint);
            return 0;
        }
        case _frameMessage:
            _renderFrame(view);
            if (TkViewController_* controller = _controllerOf(view))
                _reportFrame(view, controller->engine);
            return 0;
        case WM_SIZE:
            recordLine("view_size " + std::to_string(LOWORD(lparam)) + "x" +
                       std::to_string(HIWORD(lparam)));
            return 0;
        case _deliverRequestsMessage:
            if (TkViewController_* controller = _controllerOf(view))
                _deliverRequests(controller->engine);
            return 0;
        case _dpiChangeMessage:
            _changeDpi(view);
            return 0;
        default:
            return DefWindowProcW(view, message, wparam, lparam);
    }
}

HWND _createView(int width, int height) {
    static const bool registered = [] {
        WNDCLASSW viewClass{};
        viewClass.lpfnWndProc = _viewProcedure;
        viewClass.hInstance = GetModuleHandleW(nullptr);
        viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        viewClass.lpszClassName = _viewClassName;
        return RegisterClassW(&viewClass) != 0;
    }();
    if (!registered) return nullptr;
    // A message-only window until the host makes it a child of its own window.
    return CreateWindowExW(0, _viewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                           HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

extern "C" {

TkEngineRef tk_engine_create(const TkEngineProject* project) {
    recordLine(std::string("engine_create assets=") + project->assets_path +
               " icu=" + project->icu_data_path + " app=" + project->app_library_path +
               " entry=" + _hex(project->entry_point ? project->entry_point : "") +
               " gpu=" + std::to_string(project->gpu_preference) +
               " policy=" + std::to_string(project->ui_thread_policy) +
               " argc=" + std::to_string(project->entry_argc));
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    recordLine("console attached=" + std::to_string(console != INVALID_HANDLE_VALUE));
    if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
    for (int i = 0; i < project->entry_argc; ++i)
        recordLine("arg " + std::to_string(i) + " " + _hex(project->entry_argv[i]));
    return new TkEngine_;
}

void tk_engine_destroy(TkEngineRef engine) {
    recordLine("engine_destroy");
    delete engine;
}

TkMessengerRef tk_engine_get_messenger(TkEngineRef engine) {
    return &engine->messenger;
}

TkPluginRegistrarRef tk_engine_get_registrar(TkEngineRef engine, const char* plugin_name) {
    recordLine(std::string("registrar ") + plugin_name);
    TkPluginRegistrar_& registrar = engine->registrars[plugin_name];
    registrar.messenger = &engine->messenger;
    return &registrar;
}

void tk_engine_set_next_frame_callback(TkEngineRef engine, TkVoidCallback callback, void* user) {
    recordLine("next_frame_callback_set");
    engine->frameCallback = callback;
    engine->frameUser = user;
}

// The application's smallest view in logical pixels, as the real engine reads it from the
// application's root.
void tk_view_controller_get_minimum_size(TkViewControllerRef, int* width, int* height) {
    if (width) *width = 360;
    if (height) *height = 480;
}

void tk_engine_reload_system_fonts(TkEngineRef) {
    recordLine("fonts_reloaded");
}

TkViewControllerRef tk_view_controller_create(int width, int height, TkEngineRef engine) {
    recordLine("view_controller_create " + std::to_string(width) + "x" + std::to_string(height));
    HWND view = _environment("TK_TEST_FAIL_VIEW") == "1" ? nullptr : _createView(width, height);
    if (view == nullptr) {
        std::fputs("Failed to create view controller.\n", stderr);
        return nullptr;
    }
    auto* controller = new TkViewController_;
    controller->engine = engine;
    controller->view.window = view;
    SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(controller));
    lastView = view;
    return controller;
}

void tk_view_controller_destroy(TkViewControllerRef controller) {
    recordLine("view_controller_destroy class_registered=" +
               std::to_string(_hostClassRegistered()));
    // The view may be destroyed from inside one of the controller's own calls (an early
    // close in tk_view_controller_force_redraw), so the records themselves are kept.
    SetWindowLongPtrW(controller->view.window, GWLP_USERDATA, 0);
    DestroyWindow(controller->view.window);
    controller->engine->messenger.handlers.clear();
}

TkEngineRef tk_view_controller_get_engine(TkViewControllerRef controller) {
    return controller->engine;
}

TkViewRef tk_view_controller_get_view(TkViewControllerRef controller) {
    return &controller->view;
}

void tk_view_controller_force_redraw(TkViewControllerRef controller) {
    const HWND view = controller->view.window;
    const HWND root = GetAncestor(view, GA_ROOT);
    wchar_t name[256];
    if (GetClassNameW(root, name, 256) != 0) {
        hostClassName = name;
        hostInstance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(root, GWLP_HINSTANCE));
    }
    recordLine("host_class " + _utf8(hostClassName));
    recordLine("force_redraw embedded=" + std::to_string(GetParent(view) == root && root != view));
    if (_environment("TK_TEST_DESTROY_EARLY") == "1") {
        DestroyWindow(root);
        MSG quit;
        recordLine(
            "early_destroy quit_posted=" +
            std::to_string(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0));
        // The host's loop would otherwise wait for ever; end it with a code of our own.
        PostQuitMessage(0);
        return;
    }
    InvalidateRect(view, nullptr, FALSE);
    PostMessageW(view, _frameMessage, 0, 0);
}

bool tk_view_controller_handle_top_level_window_proc(TkViewControllerRef, TkNativeWindow,
                                                     uint32_t message, uintptr_t, intptr_t,
                                                     intptr_t* result) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%04x", message);
    recordLine(std::string("offer ") + text);
    const std::string claimed = _environment("TK_TEST_CLAIM_MESSAGE");
    if (!claimed.empty() && std::stoul(claimed, nullptr, 0) == message) {
        *result = 0;
        return true;
    }
    return false;
}

TkNativeWindow tk_view_get_native_window(TkViewRef view) {
    return reinterpret_cast<TkNativeWindow>(view->window);
}

uint32_t tk_get_dpi_for_monitor(TkMonitor monitor) {
    const auto handle = reinterpret_cast<HMONITOR>(monitor);
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (GetDpiForMonitor(handle, MDT_EFFECTIVE_DPI, &dpiX, &dpiY) != S_OK) dpiX = 96;
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(handle, &info);
    recordLine("dpi_ask monitor=" + _rect(info.rcMonitor) + " dpi=" + std::to_string(dpiX));
    return dpiX;
}

void tk_engine_rebind_output_streams(void) {
    // Writes one line to each standard stream and reads back what the console shows.
    std::fputs("tk-stdout\n", stdout);
    std::fflush(stdout);
    std::fputs("tk-stderr\n", stderr);
    std::fflush(stderr);
    std::string shown;
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    for (SHORT row = 0; row < 2 && console != INVALID_HANDLE_VALUE; ++row) {
        wchar_t text[32] = {};
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console, text, 31, COORD{0, row}, &read);
        std::wstring line(text, read);
        line.erase(line.find_last_not_of(L' ') + 1);
        shown += ' ';
        shown += _utf8(line);
    }
    if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
    recordLine("rebind_output_streams console=" + std::to_string(GetConsoleWindow() != nullptr) +
               " shows" + shown);
}

void tk_messenger_set_handler(TkMessengerRef messenger, const char* channel,
                              TkMessageHandler handler, void* user) {
    recordLine(std::string("handler ") + channel);
    if (handler == nullptr) {
        messenger->handlers.erase(channel);
        return;
    }
    messenger->handlers[channel] = {handler, user};
    // Delivered later from the message loop, as the real engine delivers messages, once the
    // URL plug-in's handler is set (the host sets handlers of other channels too).
    if (std::string(channel) == "tovokesta/url" && !_environment("TK_TEST_URL_REQUESTS").empty() &&
        lastView != nullptr) {
        PostMessageW(lastView, _deliverRequestsMessage, 0, 0);
    }
}

void tk_message_reply_send(TkMessageReplyRef, const uint8_t* data, size_t size) {
    recordLine("reply ok " + std::string(reinterpret_cast<const char*>(data), size));
}

void tk_message_reply_error(TkMessageReplyRef, const char* message) {
    recordLine(std::string("reply error ") + message);
}

TkMessengerRef tk_registrar_get_messenger(TkPluginRegistrarRef registrar) {
    return registrar->messenger;
}

}  // extern "C"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_DETACH) {
        recordLine("exit class_registered=" + std::to_string(_hostClassRegistered()));
    }
    return TRUE;
}
