// SPDX-License-Identifier: MIT
#include "host_window.h"

#if defined(TOVOKESTA_HAVE_URL_PLUGIN)
#include "tk_url_plugin.h"
#endif

#include <vector>

namespace {

// Ties the UI engine's life to an X window: once the window exists, the engine and its view
// controller are made and the view is embedded, but the window stays unmapped until the first
// frame calls back here. Closing destroys the controller ahead of the window. Callbacks that send
// X requests pump events afterwards, since events Xlib has already queued in memory do not make
// the connection readable again.
void showOnFirstFrame(void* user) {
    auto* window = static_cast<HostWindow*>(user);
    window->ShowNormal();
    window->PumpEvents();
}

// The application asks for the window to come to the front (a later start wants it shown).
void bringToFront(TkMessengerRef, const char*, TkMessageKind, const uint8_t*, size_t,
                  TkMessageReplyRef reply, void* user) {
    auto* window = static_cast<HostWindow*>(user);
    window->BringToFront();
    window->PumpEvents();
    static constexpr char kTrue[] = "true";
    // Four bytes are sent: the array's fifth is the terminating NUL, which is not part of the
    // message.
    tk_message_reply_send(reply, reinterpret_cast<const uint8_t*>(kTrue), sizeof kTrue - 1);
}

}  // namespace

HostWindow::HostWindow(Display* display, const EngineProject& project)
    : X11Window(display), project(project) {}

// Runs before the base destructor destroys the X window, so the view goes before its parent. After
// a close `viewController` is already null and is not destroyed twice.
HostWindow::~HostWindow() {
    if (viewController) tk_view_controller_destroy(viewController);
    if (engineWithoutView) tk_engine_destroy(engineWithoutView);
}

bool HostWindow::OnWindowCreated() {
    if (!X11Window::OnWindowCreated()) return false;
    const Size client = ClientSize();

    // `engineProject` points into `argv`, so it must stay unchanged while the engine is being
    // created.
    std::vector<const char*> argv;
    const TkEngineProject engineProject = project.ToEngineProject(argv);
    TkEngineRef engine = tk_engine_create(&engineProject);
    if (viewController) tk_view_controller_destroy(viewController);
    viewController = tk_view_controller_create(client.width, client.height, engine);
    if (!viewController) {
        // No controller took the engine over, so it is kept for the destructor to destroy.
        engineWithoutView = engine;
        return false;
    }
    const TkViewRef view = tk_view_controller_get_view(viewController);
    if (!view) return false;

    RegisterHostPlugins(engine);
    EmbedChild(static_cast<Window>(tk_view_get_native_window(view)));
    Size minimum{0, 0};
    tk_view_controller_get_minimum_size(viewController, &minimum.width, &minimum.height);
    SetMinimumSize(minimum);
    // Registered before the redraw is forced, so the first frame cannot pass unnoticed and leave
    // the window hidden.
    tk_engine_set_next_frame_callback(engine, showOnFirstFrame, this);
    tk_view_controller_force_redraw(viewController);
    return true;
}

void HostWindow::RegisterHostPlugins(TkEngineRef engine) {
    tk_messenger_set_handler(tk_engine_get_messenger(engine), TK_HOST_WINDOW_CHANNEL, bringToFront,
                             this);
#if defined(TOVOKESTA_HAVE_URL_PLUGIN)
    tk_url_plugin_register(tk_engine_get_registrar(engine, TK_URL_PLUGIN_NAME));
#endif
}

void HostWindow::OnWindowDestroyed() {
    if (viewController) {
        TkViewControllerRef controller = viewController;
        // Cleared before the destroy call, so anything that re-enters here meanwhile finds null.
        viewController = nullptr;
        tk_view_controller_destroy(controller);
    }
}
