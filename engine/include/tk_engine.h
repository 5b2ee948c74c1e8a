// SPDX-License-Identifier: MIT
/*
 * TovoKesta UI engine: the C API through which a host program starts the application
 * library, embeds its view in a native window and serves plug-ins.
 *
 * All handles are opaque. Texts are UTF-8 and zero-terminated. Every function must be called
 * on the thread that created the first engine (the host's UI thread), unless it says otherwise.
 *
 * Native windows: an HWND on Windows, an X11 window id on Linux, both carried as
 * TkNativeWindow. Monitors: an HMONITOR on Windows; on Linux a value returned by
 * tk_monitor_from_point.
 */
#ifndef TK_ENGINE_H
#define TK_ENGINE_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#  if defined(TK_ENGINE_BUILD)
#    define TK_ENGINE_API __declspec(dllexport)
#  else
#    define TK_ENGINE_API __declspec(dllimport)
#  endif
#else
#  define TK_ENGINE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TkEngine_* TkEngineRef;
typedef struct TkViewController_* TkViewControllerRef;
typedef struct TkView_* TkViewRef;
typedef struct TkMessenger_* TkMessengerRef;
typedef struct TkPluginRegistrar_* TkPluginRegistrarRef;
typedef struct TkMessageReply_* TkMessageReplyRef;

typedef uintptr_t TkNativeWindow;
typedef intptr_t TkMonitor;

/* ---- Engine project -------------------------------------------------------------------- */

typedef enum TkGpuPreference { TK_GPU_PREFERENCE_DEFAULT = 0, TK_GPU_PREFERENCE_LOW_POWER = 1 } TkGpuPreference;
typedef enum TkUiThreadPolicy { TK_UI_THREAD_DEFAULT = 0, TK_UI_THREAD_PLATFORM = 1 } TkUiThreadPolicy;

typedef struct TkEngineProject {
    const char* assets_path;       /* the engine's asset folder, handed to the application as an
                                      absolute path (TkAppContext.assets_path) */
    const char* icu_data_path;     /* accepted for compatibility; this engine does not use it */
    const char* app_library_path;  /* the application library, e.g. data/app.so; a relative
                                      path is taken from the host program's folder */
    const char* entry_point;       /* NULL or "": the application's default entry point */
    int entry_argc;                /* entry-point arguments, UTF-8, in order */
    const char* const* entry_argv;
    TkGpuPreference gpu_preference;
    TkUiThreadPolicy ui_thread_policy;
} TkEngineProject;

/* Creates an engine: makes the process's QGuiApplication if there is none yet (on Linux with
 * Qt's xcb platform unless QT_QPA_PLATFORM names another, since the view is an X11 window),
 * loads the application library (never unloaded) and looks up its entry point. Returns NULL,
 * with a line on standard error, when the library cannot be loaded; a missing entry point is
 * reported by tk_view_controller_create. */
TK_ENGINE_API TkEngineRef tk_engine_create(const TkEngineProject* project);
/* Shuts down an engine that no view controller took over; an engine that a view controller
 * owns is left alone (it goes with tk_view_controller_destroy). */
TK_ENGINE_API void tk_engine_destroy(TkEngineRef engine);
TK_ENGINE_API TkMessengerRef tk_engine_get_messenger(TkEngineRef engine);
TK_ENGINE_API TkPluginRegistrarRef tk_engine_get_registrar(TkEngineRef engine, const char* plugin_name);
/* `callback(user)` runs once, on the UI thread's event loop, after the engine has drawn its
 * next frame; a later call replaces a callback that has not run yet. When the view cannot be
 * shown yet (its host window is still hidden and the platform does not draw into it), the
 * frame is rendered offscreen, so a host may wait for it before showing its window. */
typedef void (*TkVoidCallback)(void* user);
TK_ENGINE_API void tk_engine_set_next_frame_callback(TkEngineRef engine, TkVoidCallback callback, void* user);
TK_ENGINE_API void tk_engine_reload_system_fonts(TkEngineRef engine);

/* ---- View controller and view ---------------------------------------------------------- */

/* Takes over `engine`, starts it (runs the application's entry point) and makes its view,
 * width x height physical pixels. On failure (no engine, no entry point, the entry point fails
 * or mounts nothing, no native window, or the environment variable TOVOKESTA_ENGINE_FAIL_VIEW
 * is "1") writes "Failed to create view controller." to standard error and returns NULL; the
 * engine is then still the caller's. The view is a native window parented to a hidden window
 * of the engine's own: it shows nothing until the host reparents it into a window of its own. */
TK_ENGINE_API TkViewControllerRef tk_view_controller_create(int width, int height, TkEngineRef engine);
/* Shuts down the view and the engine it owns. */
TK_ENGINE_API void tk_view_controller_destroy(TkViewControllerRef controller);
TK_ENGINE_API TkEngineRef tk_view_controller_get_engine(TkViewControllerRef controller);
TK_ENGINE_API TkViewRef tk_view_controller_get_view(TkViewControllerRef controller);
TK_ENGINE_API void tk_view_controller_force_redraw(TkViewControllerRef controller);
/* Offers a top-level window message to the engine (Windows). Returns true when the engine
 * handled it; *result then holds the message result. This engine's view receives its own
 * messages as a native child window, so it handles none and always returns false. */
TK_ENGINE_API bool tk_view_controller_handle_top_level_window_proc(
    TkViewControllerRef controller, TkNativeWindow window, uint32_t message, uintptr_t wparam,
    intptr_t lparam, intptr_t* result);
TK_ENGINE_API TkNativeWindow tk_view_get_native_window(TkViewRef view);
/* The smallest size, in logical pixels, at which the application's view still shows all of
 * its content: the mounted root item's `minimumWidth` and `minimumHeight` properties (0 for one
 * the root does not have, or without a controller). A host keeps its window's client area at
 * least this large, scaled to the window's DPI. */
TK_ENGINE_API void tk_view_controller_get_minimum_size(TkViewControllerRef controller, int* width,
                                                       int* height);

/* ---- Monitors and output --------------------------------------------------------------- */

/* The monitor's DPI; 96 at 100 % scaling (on Linux the screen's logical DPI, e.g. Xft.dpi or
 * QT_FONT_DPI). An unknown monitor gives the primary screen's DPI. */
TK_ENGINE_API uint32_t tk_get_dpi_for_monitor(TkMonitor monitor);
/* Linux: the monitor that holds the point (x, y) in unscaled desktop pixels, or the nearest. */
TK_ENGINE_API TkMonitor tk_monitor_from_point(int x, int y);
/* Re-binds the engine's output streams to the process's current standard output and error
 * (Windows, after the host opened a console). Elsewhere the engine writes through the process's
 * standard streams directly and this does nothing. */
TK_ENGINE_API void tk_engine_rebind_output_streams(void);

/* ---- Event loop (Linux hosts) ---------------------------------------------------------- */

/* Calls `callback(fd, user)` on the UI thread whenever `fd` is readable. */
typedef void (*TkFdCallback)(int fd, void* user);
TK_ENGINE_API void tk_loop_watch_fd(int fd, TkFdCallback callback, void* user);
/* Runs the UI thread's event loop until tk_loop_quit; returns its code. Closing the engine's
 * windows never ends the loop by itself. */
TK_ENGINE_API int tk_loop_run(void);
TK_ENGINE_API void tk_loop_quit(int code);
/* `callback(user)` runs on the UI thread when the connection to the X display is lost (the X
 * server ended or closed the connection, as at log-off): the host ends the application there as
 * for a closed window, destroying its view controllers (the application finishes its pending
 * work) and calling tk_loop_quit. The loop cannot run on without a display, so tk_loop_run does
 * not return then: once the callback returns, the process ends with the code last given to
 * tk_loop_quit (0 if none). A later call replaces the callback. */
TK_ENGINE_API void tk_loop_on_display_lost(TkVoidCallback callback, void* user);

/* ---- Message hub ----------------------------------------------------------------------- */

/* A message is bytes; TK_MESSAGE_JSON marks UTF-8 JSON text. */
typedef enum TkMessageKind { TK_MESSAGE_BINARY = 0, TK_MESSAGE_JSON = 1 } TkMessageKind;

typedef enum TkReplyStatus {
    TK_REPLY_OK = 0,
    TK_REPLY_ERROR = 1,          /* the handler answered with an error */
    TK_REPLY_NOT_HANDLED = 2     /* nobody handles the channel */
} TkReplyStatus;

/* Receives a message on a channel, on the UI thread, never inside tk_messenger_send. The
 * handler must answer exactly once through `reply`, now or later (from any thread, before the
 * engine is destroyed), with tk_message_reply_send or tk_message_reply_error; the reply is
 * freed by that answer. */
typedef void (*TkMessageHandler)(TkMessengerRef messenger, const char* channel, TkMessageKind kind,
                                 const uint8_t* data, size_t size, TkMessageReplyRef reply,
                                 void* user);
/* Receives the answer to a sent message. For TK_REPLY_ERROR and TK_REPLY_NOT_HANDLED the data
 * is a UTF-8 error text. */
typedef void (*TkReplyCallback)(TkReplyStatus status, const uint8_t* data, size_t size, void* user);

/* Sets (or with NULL removes) the handler of a channel; a later handler replaces an earlier. */
TK_ENGINE_API void tk_messenger_set_handler(TkMessengerRef messenger, const char* channel,
                                            TkMessageHandler handler, void* user);
/* Sends a message; `callback` runs later on the UI thread, never inside this call. */
TK_ENGINE_API void tk_messenger_send(TkMessengerRef messenger, const char* channel, TkMessageKind kind,
                                     const uint8_t* data, size_t size, TkReplyCallback callback,
                                     void* user);
TK_ENGINE_API void tk_message_reply_send(TkMessageReplyRef reply, const uint8_t* data, size_t size);
TK_ENGINE_API void tk_message_reply_error(TkMessageReplyRef reply, const char* message);

TK_ENGINE_API TkMessengerRef tk_registrar_get_messenger(TkPluginRegistrarRef registrar);

/* The channel on which the application asks the host to bring its window to the front (a later
 * start of the program on the same data folder wants it shown). The message is empty; the host
 * answers with the JSON boolean true. */
#define TK_HOST_WINDOW_CHANNEL "tovokesta/window"

/* ---- Application library ------------------------------------------------------------- */

/* The application library exports its default entry point under this name. */
#define TK_APP_DEFAULT_ENTRY_POINT "tk_app_main"

typedef struct TkAppContext {
    int argc;                      /* entry-point arguments, UTF-8 */
    const char* const* argv;
    TkMessengerRef messenger;      /* the engine's message hub */
    void* qml_engine;              /* the engine's QQmlEngine */
    /* Shows `root_item` (a QQuickItem created by the application) as the view's content. */
    void (*mount)(struct TkAppContext* context, void* root_item);
    void* engine_data;             /* the engine's own, for mount */
    const char* assets_path;       /* the project's asset folder, absolute; "" when none */
    /* The engine's tk_messenger_send, so that the application, which does not link the engine
     * library, can send on `messenger`. */
    void (*messenger_send)(TkMessengerRef messenger, const char* channel, TkMessageKind kind,
                           const uint8_t* data, size_t size, TkReplyCallback callback, void* user);
    /* Set by the application, or left NULL: called once by tk_view_controller_destroy, on the
     * UI thread, before the view and the application's items go. The event loop may never run
     * again afterwards (a host may destroy the view after leaving its own message loop), so the
     * application finishes its pending work here, such as writes of stored data. */
    void (*shutdown)(struct TkAppContext* context);
} TkAppContext;

/* Returns 0 when the application has mounted its root (called `mount` before returning);
 * anything else makes tk_view_controller_create fail. */
typedef int (*TkAppEntryPoint)(TkAppContext* context);

#ifdef __cplusplus
}
#endif

#endif /* TK_ENGINE_H */
