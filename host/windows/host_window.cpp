// SPDX-License-Identifier: MIT
#include "host_window.h"

#include <string>
#include <vector>

#include "tk_url_plugin.h"
#include "utf8.h"

namespace {

// Runs the UI engine inside the top-level window: the project's paths and arguments become an
// engine, the engine gets a view controller, and the controller's view becomes the window's child.
// Window messages then go to the engine first and reach the base class only when neither the
// engine nor this class has answered them. The shared state is viewController, where null means
// that there is no engine to ask. OnWindowCreated sets it, and the ends of the window, the object
// and the session clear it through ReplaceViewController.
TkEngineRef _createEngine(const EngineProject& project) {
    const std::string assets = ToUtf8(project.assetsPath.c_str());
    const std::string icuData = ToUtf8(project.icuDataPath.c_str());
    const std::string appLibrary = ToUtf8(project.appLibraryPath.c_str());
    std::vector<const char*> arguments;
    arguments.reserve(project.entryArguments.size());
    for (const std::string& argument : project.entryArguments)
        arguments.push_back(argument.c_str());

    // The description holds bare pointers into the local strings and the arguments vector, so
    // these must stay alive and unchanged until tk_engine_create returns.
    TkEngineProject description{};
    description.assets_path = assets.c_str();
    description.icu_data_path = icuData.c_str();
    description.app_library_path = appLibrary.c_str();
    description.entry_point = project.entryPoint.c_str();
    description.entry_argc = static_cast<int>(arguments.size());
    description.entry_argv = arguments.data();
    description.gpu_preference = project.gpuPreference;
    description.ui_thread_policy = project.uiThreadPolicy;
    return tk_engine_create(&description);
}

}  // namespace

bool HostWindow::ApplyMinimumSize(HWND window, LPARAM lparam) const {
    int width = 0;
    int height = 0;
    tk_view_controller_get_minimum_size(viewController, &width, &height);
    // One positive side is enough to go on: with 800 by 0, the height limit becomes that of the
    // window frame alone.
    if (width <= 0 && height <= 0) return false;
    // The engine's minimum is the client area's, in logical pixels; Windows asks for the outer
    // size in physical pixels.
    const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    const UINT dpi = tk_get_dpi_for_monitor(reinterpret_cast<TkMonitor>(monitor));
    // At 144 DPI a minimum of 800 by 600 becomes 1200 by 900 here, before the frame is added.
    RECT outer{0, 0, MulDiv(width, static_cast<int>(dpi), 96),
               MulDiv(height, static_cast<int>(dpi), 96)};
    AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), dpi);
    // The frame grows the rectangle outwards from 0,0, so left and top can be negative and the
    // outer size is the difference of the edges.
    auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
    info->ptMinTrackSize.x = outer.right - outer.left;
    info->ptMinTrackSize.y = outer.bottom - outer.top;
    return true;
}

HostWindow::HostWindow(const EngineProject& project) : project(project) {}

HostWindow::~HostWindow() {
    // The base destructor can no longer reach this class's OnWindowDestroyed, so the controller is
    // released here, while the base part still exists.
    ReplaceViewController(nullptr);
}

LRESULT HostWindow::HandleWindowMessage(HWND window, UINT message, WPARAM wparam,
                                        LPARAM lparam) noexcept {
    if (viewController != nullptr) {
        intptr_t result = 0;
        if (tk_view_controller_handle_top_level_window_proc(
                viewController, reinterpret_cast<TkNativeWindow>(window), message, wparam, lparam,
                &result)) {
            return result;
        }
        if (message == WM_FONTCHANGE)
            tk_engine_reload_system_fonts(tk_view_controller_get_engine(viewController));
        // The session is ending (log-off, shut-down): the process may be ended without
        // WM_DESTROY, so the engine is released here, as the window's destruction would do,
        // and writes still pending reach their files.
        if (message == WM_ENDSESSION && wparam != FALSE) {
            // The controller is null afterwards, so a WM_DESTROY that still arrives skips the
            // engine and releases nothing twice.
            ReplaceViewController(nullptr);
            return 0;
        }
        if (message == WM_GETMINMAXINFO && ApplyMinimumSize(window, lparam)) return 0;
    }
    return Win32Window::HandleWindowMessage(window, message, wparam, lparam);
}

bool HostWindow::OnWindowCreated() {
    if (!Win32Window::OnWindowCreated()) return false;

    const RECT frame = ClientRect();
    const TkEngineRef engine = _createEngine(project);
    TkViewControllerRef controller = nullptr;
    if (engine != nullptr) {
        controller =
            tk_view_controller_create(frame.right - frame.left, frame.bottom - frame.top, engine);
        // Without a view controller the engine is still ours.
        if (controller == nullptr) tk_engine_destroy(engine);
    }
    // Runs for a null controller too, so a failed creation never leaves an earlier controller in
    // place.
    ReplaceViewController(controller);
    if (viewController == nullptr) return false;
    const TkViewRef view = tk_view_controller_get_view(viewController);
    if (view == nullptr) return false;

    RegisterHostPlugins(engine);
    EmbedChild(reinterpret_cast<HWND>(tk_view_get_native_window(view)));
    // The window was created hidden and appears through this callback. It receives a bare pointer
    // to this object, which releases the controller in its destructor.
    tk_engine_set_next_frame_callback(
        engine, [](void* self) { static_cast<HostWindow*>(self)->ShowNormal(); }, this);
    // The first frame may already be finished; make sure another one is pending.
    tk_view_controller_force_redraw(viewController);
    return true;
}

void HostWindow::OnWindowDestroyed() {
    ReplaceViewController(nullptr);
}

void HostWindow::RegisterHostPlugins(TkEngineRef engine) {
    tk_url_plugin_register(tk_engine_get_registrar(engine, TK_URL_PLUGIN_NAME));
    // The application asks for the window to come to the front (a later start wants it shown).
    tk_messenger_set_handler(
        tk_engine_get_messenger(engine), TK_HOST_WINDOW_CHANNEL,
        [](TkMessengerRef, const char*, TkMessageKind, const uint8_t*, size_t,
           TkMessageReplyRef reply, void* self) {
            static_cast<HostWindow*>(self)->BringToFront();
            static constexpr char kTrue[] = "true";
            // The terminating zero is left out: sizeof gives 5, and the reply is the 4 bytes of
            // true.
            tk_message_reply_send(reply, reinterpret_cast<const uint8_t*>(kTrue), sizeof kTrue - 1);
        },
        this);
}

void HostWindow::ReplaceViewController(TkViewControllerRef controller) {
    const TkViewControllerRef previous = viewController;
    // The field changes before the old controller is destroyed, so a window message arriving
    // during that call does not reach the controller being torn down.
    viewController = controller;
    if (previous != nullptr) tk_view_controller_destroy(previous);
}
