// SPDX-License-Identifier: MIT
#include "ui/components/cart_badge.h"

namespace tk {

// Formats and tests the count; zero and negative counts hide the badge.
QString cartBadgeText(std::int64_t count) {
    return QString::number(count);
}

bool cartBadgeVisible(std::int64_t count) {
    return count > 0;
}

}  // namespace tk
