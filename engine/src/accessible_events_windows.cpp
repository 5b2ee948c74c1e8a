// SPDX-License-Identifier: MIT
#include "accessible_events.h"

namespace tk {

// UI Automation takes Qt's accessibility updates as they are.
void installAccessibleEventFixes() {}

}  // namespace tk
