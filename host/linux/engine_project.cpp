// SPDX-License-Identifier: MIT
#include "engine_project.h"

// Turns a folder into the paths the engine needs, and those into the plain C struct it takes.
// ToEngineProject copies no text: the struct points into the project's strings and into argv, so
// both must outlive its use.
EngineProject EngineProject::ForFolder(const std::string& folder) {
    EngineProject project;
    project.assetsPath = folder + "/assets";
    project.icuDataPath = folder + "/icudtl.dat";
    project.appLibraryPath = folder + "/app.so";
    return project;
}

TkEngineProject EngineProject::ToEngineProject(std::vector<const char*>& argv) const {
    argv.clear();
    for (const auto& argument : entryArguments) argv.push_back(argument.c_str());
    TkEngineProject view{};
    view.assets_path = assetsPath.c_str();
    view.icu_data_path = icuDataPath.c_str();
    view.app_library_path = appLibraryPath.c_str();
    view.entry_point = entryPoint.c_str();
    view.entry_argc = static_cast<int>(argv.size());
    // Taken after the last push_back, since growing may move the vector's storage.
    view.entry_argv = argv.data();
    view.gpu_preference = TK_GPU_PREFERENCE_DEFAULT;
    view.ui_thread_policy = TK_UI_THREAD_DEFAULT;
    return view;
}
