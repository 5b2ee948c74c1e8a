// SPDX-License-Identifier: MIT
#pragma once

#include "engine_project.h"
#include "tk_engine.h"
#include "x11_window.h"

// The program's window: starts the UI engine from its project, embeds the engine's view and
// shows itself once the engine has drawn its first frame.
class HostWindow : public X11Window {
public:
    HostWindow(Display* display, const EngineProject& project);
    ~HostWindow() override;

protected:
    bool OnWindowCreated() override;
    void OnWindowDestroyed() override;

private:
    void RegisterHostPlugins(TkEngineRef engine);

    EngineProject project;
    TkViewControllerRef viewController = nullptr;
    TkEngineRef engineWithoutView = nullptr;  // made, but no view controller took it over
};
