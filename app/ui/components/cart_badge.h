// SPDX-License-Identifier: MIT
#pragma once
// The Cart destination's count badge: the plain decimal count, shown only above zero.
#include <cstdint>

#include <QString>

namespace tk {

QString cartBadgeText(std::int64_t count);
bool cartBadgeVisible(std::int64_t count);

}  // namespace tk
