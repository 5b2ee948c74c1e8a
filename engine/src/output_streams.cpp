#include "tk_engine.h"

#include <iostream>

extern "C" {

TK_ENGINE_API void tk_engine_rebind_output_streams(void) {
#if defined(_WIN32)
    // The host reopened stdout and stderr onto a new console: clear the error states the C++
    // streams picked up while they were unbound and tie them to the reopened C streams again.
    std::cout.clear();
    std::cerr.clear();
    std::ios::sync_with_stdio(true);
#endif
    // Elsewhere the engine writes through the process's own standard streams, which a host
    // rebinds itself; there is nothing to do.
}

}  // extern "C"
