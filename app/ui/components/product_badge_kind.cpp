// SPDX-License-Identifier: MIT
#include "ui/components/product_badge_kind.h"

namespace tk {

// Sorts a badge's text into its kind by exact match, so "Sale" or an empty text is OtherBadge;
// kindOf does this for QML strings.
BadgeRules::Kind badgeKind(std::string_view badge) {
    if (badge == "sale") return BadgeRules::SaleBadge;
    if (badge == "new") return BadgeRules::NewBadge;
    return BadgeRules::OtherBadge;
}

BadgeRules::Kind BadgeRules::kindOf(const QString& badge) {
    return badgeKind(badge.toStdString());
}

}  // namespace tk
