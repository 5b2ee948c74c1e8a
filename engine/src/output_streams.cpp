// SPDX-License-Identifier: MIT
#include "tk_engine.h"

#include <cstdio>
#include <iostream>

#if defined(_WIN32)
#include <windows.h>
#endif

extern "C" {

TK_ENGINE_API void tk_engine_rebind_output_streams(void) {
#if defined(_WIN32)
    // The host opened a console and reopened its standard streams onto it. Those are the
    // host's C run-time's streams: an engine built against another run-time (a mingw host on
    // msvcrt, this library on ucrt) keeps its own, still unbound, so its messages would be
    // lost. Reopen the engine's own onto the same console.
    if (GetConsoleWindow() != nullptr) {
        FILE* reopened = nullptr;
        freopen_s(&reopened, "CONOUT$", "w", stdout);
        if (freopen_s(&reopened, "CONOUT$", "w", stderr) == 0) setvbuf(stderr, nullptr, _IONBF, 0);
    }
    // Clear the error states the C++ streams picked up while they were unbound and tie them to
    // the reopened C streams again.
    std::cout.clear();
    std::cerr.clear();
    std::ios::sync_with_stdio(true);
#endif
    // Elsewhere the engine writes through the process's own standard streams, which a host
    // rebinds itself; there is nothing to do.
}

}  // extern "C"
