// SPDX-License-Identifier: MIT
#include "ui/components/widgets.h"

#include <cmath>

#include "texts/control_text.h"

namespace tk {

WidgetRules::BadgeKind badgeKind(std::string_view badge) {
    if (badge == "sale") return WidgetRules::SaleBadge;
    if (badge == "new") return WidgetRules::NewBadge;
    return WidgetRules::OtherBadge;
}

bool stepperMinusEnabled(std::int64_t qty, std::int64_t min) {
    return min == 0 || qty > min;
}

bool stepperPlusEnabled(std::int64_t qty) {
    return qty < kStepperMax;
}

QString cartBadgeText(std::int64_t count) {
    return QString::number(count);
}

bool cartBadgeVisible(std::int64_t count) {
    return count > 0;
}

QString appBarTitle(const QString& title) {
    return QStringLiteral("  \u00B7  ") + title;
}

int textDrawScale(double size) {
    constexpr int kLargest = 8;
    for (int factor = 1; factor < kLargest; ++factor) {
        const double scaled = size * factor;
        if (std::abs(scaled - std::round(scaled)) < 1e-6) return factor;
    }
    return kLargest;
}

double fitScale(double natural, double room) {
    if (room <= 0) return 0;
    return natural > room ? room / natural : 1;
}

WidgetRules::BadgeKind WidgetRules::badgeKind(const QString& badge) {
    return tk::badgeKind(badge.toStdString());
}

QString WidgetRules::upperCase(const QString& text) {
    return text.toUpper();
}

QString WidgetRules::appBarTitle(const QString& title) {
    return tk::appBarTitle(title);
}

QString WidgetRules::wordmarkMarkup(const QColor& kesta) {
    return QStringLiteral("Tovo<font color=\"%1\">Kesta</font>").arg(kesta.name());
}

int WidgetRules::textDrawScale(double size) {
    return tk::textDrawScale(size);
}

double WidgetRules::fitScale(double natural, double room) {
    return tk::fitScale(natural, room);
}

QString WidgetRules::summaryRowSpokenName(const QString& label, const QString& value) {
    return tk::summaryRowSpokenName(label, value);
}

QString WidgetRules::quantityDescription(const QString& qtyText) {
    return tk::quantityDescription(qtyText);
}

QString WidgetRules::selectionDescription(bool selected, const QString& more) {
    return tk::selectionDescription(selected, more);
}

QString WidgetRules::textFieldDescription(const QString& typed, const QString& hint,
                                          const QString& error) {
    return tk::textFieldDescription(typed, hint, error);
}

}  // namespace tk
