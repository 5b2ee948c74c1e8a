// SPDX-License-Identifier: MIT
// Linked into a GoogleTest program that draws with OpenGL under Xvfb. Mesa's GL driver keeps a
// few blocks that only its own globals point to; at exit libglvnd unloads the driver before
// the leak check runs, and the blocks then look leaked from an unknown module. Once every test
// has run, the loaded Mesa libraries are marked never to be unloaded, so the leak check still
// sees what points to those blocks and reports only real leaks.
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

bool isMesaDriver(const std::string& path) {
    return path.find("/dri/") != std::string::npos ||
           path.find("libGLX_mesa.so") != std::string::npos;
}

class GlDriverPin : public ::testing::Environment {
public:
    void TearDown() override {
        std::vector<std::string> loaded;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* names) {
                if (info->dlpi_name && isMesaDriver(info->dlpi_name))
                    static_cast<std::vector<std::string>*>(names)->push_back(info->dlpi_name);
                return 0;
            },
            &loaded);
        // RTLD_NOLOAD: only a library that is loaded already; the handle is never closed.
        for (const std::string& path : loaded)
            dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
};

[[maybe_unused]] const auto* const pinRegistered =
    ::testing::AddGlobalTestEnvironment(new GlDriverPin);

}  // namespace
