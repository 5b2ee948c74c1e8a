// SPDX-License-Identifier: MIT
#include "tab_notifier.h"

namespace tk {

void TabNotifier::setIndex(int index) {
    if (index == _index) return;
    _index = index;
    emit indexChanged();
}

}  // namespace tk
