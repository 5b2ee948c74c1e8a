// SPDX-License-Identifier: MIT
#include "texts/cart_line_text.h"

#include <QStringList>

#include "texts/money_text.h"

namespace tk {

// Builds a cart line's texts from its quantity and unit price; each amount goes through moneyText,
// and the spoken name reuses the two shorter texts, so both carry the same figures.
QString unitPriceText(double price) {
    return moneyText(price) + QStringLiteral(" each");
}

QString lineTotalText(const CartLine& line) {
    return moneyText(double(line.qty) * line.price);
}

QString cartLineSpokenName(const CartLine& line) {
    return QStringList{QString::fromStdString(line.name), lineTotalText(line),
                       unitPriceText(line.price), QStringLiteral("quantity ") + QString::number(line.qty)}
        .join(QStringLiteral(", "));
}

}  // namespace tk
