// SPDX-License-Identifier: MIT
#include "engine.h"

#include "app_library.h"
#include "gui_application.h"

#include <cstdio>

// Implements the C functions through which a host makes an engine, reaches its messenger and
// registrars, and frees it. The application library is loaded before the engine is allocated, so a
// failed load leaves no engine behind. Registrars are made on first request, one per plug-in name,
// and share the engine's one messenger.
TkPluginRegistrar_* TkEngine_::registrar(const std::string& pluginName) {
    auto& slot = registrars[pluginName];
    if (!slot) slot = std::make_unique<TkPluginRegistrar_>(TkPluginRegistrar_{&messenger});
    return slot.get();
}

// A second call before the next frame replaces the first callback, which then never runs; null
// withdraws it. Without a view the hook is empty, and the callback waits for the first frame of
// the view that takes the engine over.
void TkEngine_::setNextFrameCallback(TkVoidCallback callback, void* user) {
    _nextFrame = callback;
    _nextFrameUser = user;
    if (callback && askViewForFrame) askViewForFrame();
}

// The fields are cleared before the call, so a callback may set its successor from inside itself
// without having it wiped on return.
void TkEngine_::runNextFrameCallback() {
    const TkVoidCallback callback = _nextFrame;
    void* const user = _nextFrameUser;
    _nextFrame = nullptr;
    _nextFrameUser = nullptr;
    if (callback) callback(user);
}

namespace {

// Building a std::string from a null pointer is undefined, and the project's optional fields may
// be null.
std::string textOrEmpty(const char* text) {
    return text ? std::string(text) : std::string();
}

}  // namespace

extern "C" {

TK_ENGINE_API TkEngineRef tk_engine_create(const TkEngineProject* project) {
    if (!project || !project->app_library_path || !*project->app_library_path) {
        std::fputs("Engine project without an application library.\n", stderr);
        return nullptr;
    }
    tk::ensureGuiApplication();
    void* library = nullptr;
    std::string error;
    if (!tk::loadAppLibrary(project->app_library_path, error, &library)) {
        std::fprintf(stderr, "Failed to load the application library: %s\n", error.c_str());
        return nullptr;
    }
    auto* engine = new TkEngine_;
    engine->assetsPath = tk::fromProgramFolder(textOrEmpty(project->assets_path));
    engine->icuDataPath = textOrEmpty(project->icu_data_path);
    engine->appLibraryPath = project->app_library_path;
    engine->entryPointName = textOrEmpty(project->entry_point);
    // A null argument becomes an empty string, so later ones keep their positions.
    for (int i = 0; i < project->entry_argc && project->entry_argv; ++i) {
        engine->arguments.push_back(textOrEmpty(project->entry_argv[i]));
    }
    // A null result does not fail here; the view controller's build refuses such an engine.
    engine->entryPoint = tk::resolveEntryPoint(library, engine->entryPointName);
    return engine;
}

TK_ENGINE_API void tk_engine_destroy(TkEngineRef engine) {
    // An engine that a view controller took over goes with the view controller.
    if (engine && !engine->ownedByView) delete engine;
}

TK_ENGINE_API TkMessengerRef tk_engine_get_messenger(TkEngineRef engine) {
    return engine ? &engine->messenger : nullptr;
}

TK_ENGINE_API TkPluginRegistrarRef tk_engine_get_registrar(TkEngineRef engine,
                                                           const char* plugin_name) {
    if (!engine || !plugin_name) return nullptr;
    return engine->registrar(plugin_name);
}

TK_ENGINE_API void tk_engine_set_next_frame_callback(TkEngineRef engine, TkVoidCallback callback,
                                                     void* user) {
    if (engine) engine->setNextFrameCallback(callback, user);
}

}  // extern "C"
