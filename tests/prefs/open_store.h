// SPDX-License-Identifier: MIT
#pragma once
// Opens a preference store on a file from plain test code.
#include <filesystem>
#include <memory>

#include "platform/prefs_store.h"
#include "run_task.h"

namespace tk::platform::testing {

inline std::shared_ptr<PrefsStore> openStore(const std::filesystem::path& file) {
    return tk::test::runTask(PrefsStore::open(file));
}

}  // namespace tk::platform::testing
