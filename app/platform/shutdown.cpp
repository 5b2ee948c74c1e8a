// SPDX-License-Identifier: MIT
#include "platform/shutdown.h"

#include "platform/prefs_store.h"

namespace tk::platform {

void finishPendingWork(TkAppContext* /*context*/) {
    PrefsStore::finishSharedWrites();
}

}  // namespace tk::platform
