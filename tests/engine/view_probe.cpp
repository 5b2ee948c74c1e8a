// SPDX-License-Identifier: MIT
// Creates an engine and a view controller from the library and entry-point name on its command
// line, for tests that look at what the engine writes to standard error. Exit code 0: the view
// was made; 2: no engine; 3: no view.

#include "tk_engine.h"

int main(int argc, char** argv) {
    if (argc < 2) return 64;
    TkEngineProject project{};
    project.app_library_path = argv[1];
    project.entry_point = argc > 2 ? argv[2] : nullptr;
    TkEngineRef engine = tk_engine_create(&project);
    if (!engine) return 2;
    TkViewControllerRef controller = tk_view_controller_create(320, 240, engine);
    if (!controller) {
        tk_engine_destroy(engine);
        return 3;
    }
    tk_view_controller_destroy(controller);
    return 0;
}
