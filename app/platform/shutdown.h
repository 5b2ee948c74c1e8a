// SPDX-License-Identifier: MIT
#pragma once
// What the app does when the engine shuts it down: finish the work that would otherwise need
// the event loop to run again.
struct TkAppContext;

namespace tk::platform {

// The engine's shutdown hook: blocks until the preferences file holds every change made so far.
void finishPendingWork(TkAppContext* context);

}  // namespace tk::platform
