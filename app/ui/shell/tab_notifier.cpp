// SPDX-License-Identifier: MIT
#include "ui/shell/tab_notifier.h"

namespace tk {

// Keeps the tab index and the model's marked row equal, updating the model before announcing the
// index.
static_assert(TabNotifier::Loyalty + 1 == kTabCount, "one tab id per row of the tab table");

void TabNotifier::setIndex(int index) {
    if (index == _index) return;
    _index = index;
    _tabs.setSelectedIndex(index);
    emit indexChanged();
}

}  // namespace tk
