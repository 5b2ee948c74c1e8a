// SPDX-License-Identifier: MIT
#include "texts/product_text.h"

#include <QStringList>

#include "texts/money_text.h"

namespace tk {

// Collects the name and price, then the earlier price and badge only if those optionals hold a
// value, so missing ones leave no empty part.
QString productSpokenName(const Product& product) {
    QStringList parts{QString::fromStdString(product.name), moneyText(product.price)};
    if (product.oldPrice) parts.append(QStringLiteral("was ") + moneyText(*product.oldPrice));
    if (product.badge) parts.append(QString::fromStdString(*product.badge));
    return parts.join(QStringLiteral(", "));
}

}  // namespace tk
