// SPDX-License-Identifier: MIT
#include "platform/shutdown.h"

#include <QThreadPool>

#include "platform/prefs_store.h"

namespace tk::platform {

void finishPendingWork(TkAppContext* /*context*/) {
    PrefsStore::finishSharedWrites();
    // The worker pool's tasks (the TLS set-up of a catalogue load, the font registration, file
    // reads) are short but may still run. The program's exit, which follows the shutdown, frees
    // the TLS library's state while a thread still using it would crash: the tasks end first.
    QThreadPool::globalInstance()->waitForDone(kWorkerWaitMs);
}

}  // namespace tk::platform
