// SPDX-License-Identifier: MIT
#pragma once

#include "messenger.h"
#include "tk_engine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// An engine: the loaded application library, its entry point and arguments, the message hub
// and the plug-in registrars. A view controller takes it over and runs it; the engine knows it
// only as the owner flag and the hook through which it asks the view for a frame.
struct TkEngine_ {
    std::string assetsPath;
    std::string icuDataPath;
    std::string appLibraryPath;
    std::string entryPointName;
    std::vector<std::string> arguments;
    TkAppEntryPoint entryPoint = nullptr;
    TkMessenger_ messenger;
    std::map<std::string, std::unique_ptr<TkPluginRegistrar_>> registrars;
    bool ownedByView = false;  // set while a view controller owns this engine
    // Asks the owning view for a frame; set by the view controller while it owns this engine.
    std::function<void()> askViewForFrame;

    TkPluginRegistrar_* registrar(const std::string& pluginName);

    // The next-frame callback, handed out once.
    void setNextFrameCallback(TkVoidCallback callback, void* user);
    bool hasNextFrameCallback() const { return _nextFrame != nullptr; }
    void runNextFrameCallback();

private:
    TkVoidCallback _nextFrame = nullptr;
    void* _nextFrameUser = nullptr;
};
