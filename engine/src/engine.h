// SPDX-License-Identifier: MIT
#pragma once

#include "messenger.h"
#include "tk_engine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct TkViewController_;

// An engine: the loaded application library, its entry point and arguments, the message hub
// and the plug-in registrars. A view controller takes it over and runs it.
struct TkEngine_ {
    std::string assetsPath;
    std::string icuDataPath;
    std::string appLibraryPath;
    std::string entryPointName;
    std::vector<std::string> arguments;
    TkAppEntryPoint entryPoint = nullptr;
    TkMessenger_ messenger;
    std::map<std::string, std::unique_ptr<TkPluginRegistrar_>> registrars;
    TkViewController_* controller = nullptr;  // set while a view controller owns this engine

    TkPluginRegistrar_* registrar(const std::string& pluginName);

    // The next-frame callback, handed out once.
    void setNextFrameCallback(TkVoidCallback callback, void* user);
    bool hasNextFrameCallback() const { return _nextFrame != nullptr; }
    void runNextFrameCallback();

private:
    TkVoidCallback _nextFrame = nullptr;
    void* _nextFrameUser = nullptr;
};
