// SPDX-License-Identifier: MIT
#pragma once

#include "engine_project.h"
#include "tk_engine.h"
#include "win32_window.h"

// The program's top-level window: runs the UI engine from its project, embeds the engine's
// view, shows itself once the engine has drawn its first frame and offers every window
// message to the engine first. The engine's view controller is released when the window is
// destroyed, or earlier when the session ends.
class HostWindow : public Win32Window {
public:
    explicit HostWindow(const EngineProject& project);
    ~HostWindow() override;

protected:
    LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam,
                                LPARAM lparam) noexcept override;
    bool OnWindowCreated() override;
    void OnWindowDestroyed() override;

private:
    void RegisterHostPlugins(TkEngineRef engine);
    void ReplaceViewController(TkViewControllerRef controller);
    // Answers WM_GETMINMAXINFO with the engine's minimum view size; false when it has none.
    bool ApplyMinimumSize(HWND window, LPARAM lparam) const;

    EngineProject project;
    // Owns the engine once created with it.
    TkViewControllerRef viewController = nullptr;
};
