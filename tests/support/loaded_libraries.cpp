// SPDX-License-Identifier: MIT
#include "loaded_libraries.h"

#include <link.h>

#include <cstring>

namespace tk::test {

// Walks the objects loaded in the process and matches `part`, case-sensitively, against the whole
// path of each, so a folder's name can match too.
bool libraryLoaded(const char* part) {
    struct Search {
        const char* part;
        bool found = false;
    } search{part};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, s->part) != nullptr)
                s->found = true;
            // Zero keeps the walk going; later objects never reset `found`.
            return 0;
        },
        &search);
    return search.found;
}

}  // namespace tk::test
