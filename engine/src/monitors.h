// SPDX-License-Identifier: MIT
#pragma once
// Monitor look-ups of the engine's own.
#include "tk_engine.h"

namespace tk {

// Windows: the DPI of the monitor of the top-level window that holds `view` (the view's own
// native window), once a host has put the view into a window of its own. 0 while the view is
// still in the engine's `container`, and always 0 elsewhere, where the view's screen gives its
// scale.
unsigned hostWindowDpi(TkNativeWindow view, TkNativeWindow container);

}  // namespace tk
