// SPDX-License-Identifier: MIT
#include "texts/order_text.h"

#include <array>

#include <QStringList>

#include "core/catalog.h"
#include "texts/control_text.h"
#include "texts/money_text.h"

namespace tk {

// Composes the texts of an order's card and builds the spoken ones from the same functions, so
// that both share their wording. The date goes into the meta line, and orderSpokenDescription
// chains the meta line, the order lines and the points line. The order needs a valid date: QDate
// counts months from 1 and the month table from 0, so March, month 3, reads entry 2, while an
// invalid date has month 0 and no entry.
QString orderDateText(const QDateTime& when) {
    static constexpr std::array<const char*, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = when.date();
    return QString::number(date.day()) + u' ' + QString::fromLatin1(kMonths[date.month() - 1]) +
           u' ' + QString::number(date.year());
}

QString orderLineText(const CartLine& line) {
    return QString::fromStdString(line.emoji + " " + line.name + " \u00D7 " +
                                  std::to_string(line.qty) + " \u2014 ") +
           moneyText(line.price * static_cast<double>(line.qty));
}

QString orderMetaText(const Order& order) {
    return orderDateText(order.placedAt()) + QStringLiteral(" \u00B7 ") +
           QString::fromStdString(order.shippingLabel) + QStringLiteral(" \u00B7 ") +
           QString::number(order.itemCount()) + QStringLiteral(" items");
}

QString orderPointsText(const Order& order) {
    QString text = u'+' + QString::number(order.pointsEarned) + QStringLiteral(" points");
    if (order.discount > 0) {
        text += QStringLiteral(" \u00B7 loyalty discount \u2212") + moneyText(order.discount);
    }
    return text;
}

QString orderSpokenName(const Order& order) {
    return QString::fromStdString(order.id) + QStringLiteral(", ") + moneyText(order.total);
}

QString orderSpokenDescription(const Order& order) {
    QStringList parts{orderMetaText(order)};
    // Each line is cleaned on its own: the emoji goes, while × and the dash stay, so "🔥 Apron × 2
    // — €8.50" is read as "Apron × 2 — €8.50".
    for (const CartLine& line : order.lines) parts.append(withoutDecoration(orderLineText(line)));
    parts.append(orderPointsText(order));
    return parts.join(QStringLiteral(", "));
}

QString unreadableOrderText() {
    return QStringLiteral("An order that could not be read");
}

}  // namespace tk
