// SPDX-License-Identifier: MIT
#include "spoken_text.h"

#include <QStringList>

#include "cart_page.h"
#include "checkout_page.h"
#include "loyalty_page.h"
#include "order_list_model.h"

namespace tk {
namespace {

const QString kComma = QStringLiteral(", ");

// fromStdString decodes UTF-8, so a euro sign or an emoji comes through whole.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// Optional parts join the list only when set, so no stray comma is left: with a badge but no
// earlier price the text is name, price, badge.
QString productSpokenName(const Product& product) {
    QStringList parts{qs(product.name), qs(money(product.price))};
    if (product.oldPrice) parts.append(QStringLiteral("was ") + qs(money(*product.oldPrice)));
    if (product.badge) parts.append(qs(*product.badge));
    return parts.join(kComma);
}

QString quantityName(const QString& productName) {
    return QStringLiteral("Quantity of ") + productName;
}

QString decreaseName(const QString& productName) {
    return QStringLiteral("Decrease quantity of ") + productName;
}

QString increaseName(const QString& productName) {
    return QStringLiteral("Increase quantity of ") + productName;
}

QString removeName(const QString& productName) {
    return QStringLiteral("Remove ") + productName;
}

QString cartLineSpokenName(const CartLine& line) {
    return QStringList{qs(line.name), lineTotalText(line), unitPriceText(line.price),
                       QStringLiteral("quantity ") + QString::number(line.qty)}
        .join(kComma);
}

QString shipOptionSpokenName(const ShipOption& option) {
    // The emoji is part of the title, so a space joins it to the label and no comma comes between
    // them.
    QStringList parts{qs(option.label + " " + option.emoji)};
    // An empty delivery time is left out; as a list part it would give two commas in a row.
    if (!option.eta.empty()) parts.append(qs(option.eta));
    parts.append(deliveryPriceText(option.cost));
    return parts.join(kComma);
}

QString stepPillSpokenName(int number, const QString& label, int current) {
    // The label is added after arg() has run, so a percent sign in it stays as written. With
    // current 2, step 1 ends in ", done", step 2 in ", current" and step 3 in its label.
    QString text = QStringLiteral("Step %1 of 3, ").arg(number) + label;
    if (number < current) text += QStringLiteral(", done");
    if (number == current) text += QStringLiteral(", current");
    return text;
}

QString orderSpokenName(const Order& order) {
    return qs(order.id) + kComma + qs(money(order.total));
}

// The meta and points lines are there even without order lines; an order with two lines gives four
// parts.
QString orderSpokenDescription(const Order& order) {
    QStringList parts{orderMetaText(order)};
    for (const CartLine& line : order.lines) parts.append(orderLineText(line));
    parts.append(orderPointsText(order));
    return parts.join(kComma);
}

QString memberCardDescription(const QString& prettyCard, const QString& tierName,
                              const QString& memberName, const QString& pointsText) {
    return QStringList{prettyCard, tierName, memberName, pointsText}.join(kComma);
}

QString tierRowDescription(const Tier& tier) {
    return tierThresholdText(tier.min) + kComma + tierDiscountText(tier.discount);
}

// Zero or a negative count gives an empty string, which selectionDescription skips when it is
// passed as `more`: the chosen destination then reads just "Selected".
QString cartBadgeDescription(std::int64_t count) {
    return count > 0 ? QStringLiteral("Items in the cart: ") + QString::number(count) : QString();
}

// An empty value gives the label alone, without a trailing comma.
QString summaryRowSpokenName(const QString& label, const QString& value) {
    return value.isEmpty() ? label : label + kComma + value;
}

QString quantityDescription(const QString& qtyText) {
    return QStringLiteral("Quantity ") + qtyText;
}

// With neither part the list is empty and so is the joined text.
QString selectionDescription(bool selected, const QString& more) {
    QStringList parts;
    if (selected) parts.append(QStringLiteral("Selected"));
    if (!more.isEmpty()) parts.append(more);
    return parts.join(kComma);
}

// The error comes first and does not depend on the text typed. An empty field with the hint
// "Tampere" and the error "Required" gives "Required, empty, hint: Tampere"; a filled field
// without an error gives an empty description, and its typed text is not repeated here.
QString textFieldDescription(const QString& typed, const QString& hint, const QString& error) {
    QStringList parts;
    if (!error.isEmpty()) parts.append(error);
    if (typed.isEmpty()) {
        parts.append(hint.isEmpty() ? QStringLiteral("empty")
                                    : QStringLiteral("empty, hint: ") + hint);
    }
    return parts.join(kComma);
}

}  // namespace tk
