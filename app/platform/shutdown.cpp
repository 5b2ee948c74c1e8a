// SPDX-License-Identifier: MIT
#include "shutdown.h"

#include "prefs_store.h"

namespace tk::platform {

void finishPendingWork(TkAppContext* /*context*/) {
    PrefsStore::finishSharedWrites();
}

}  // namespace tk::platform
