// SPDX-License-Identifier: MIT
#pragma once
// What the app does when the engine shuts it down: finish the work that would otherwise need
// the event loop to run again.
struct TkAppContext;

namespace tk::platform {

// The longest wait for the worker pool's tasks at shutdown.
inline constexpr int kWorkerWaitMs = 30'000;

// The engine's shutdown hook: blocks until the preferences file holds every change made so far
// and the worker pool's tasks have ended.
void finishPendingWork(TkAppContext* context);

}  // namespace tk::platform
