// SPDX-License-Identifier: MIT
#include "ui/components/order_summary.h"

#include "texts/money_text.h"

namespace tk {

// Turns a Totals record into the lines of a cart summary. OrderSummary keeps the latest set,
// starting from that of a default Totals, and show() replaces it and signals only on a difference.
OrderSummaryTexts orderSummaryTexts(const Totals& totals, SummaryDelivery delivery) {
    OrderSummaryTexts texts;
    texts.subtotal = moneyText(totals.subtotal);
    texts.showsDiscount = totals.tier.discount > 0;
    if (texts.showsDiscount) {
        texts.discountLabel = discountLabel(totals.tier);
        texts.discount = discountValueText(totals.discount);
    }
    if (delivery == SummaryDelivery::AtCheckout) {
        texts.delivery = QStringLiteral("calculated at checkout");
        // Shipping is left out to agree with the delivery line: a subtotal of 40 less a discount
        // of 2 gives 38, whatever the record's shipping.
        texts.total = moneyText(totals.subtotal - totals.discount);
    } else {
        texts.delivery = deliveryPriceText(totals.shipping);
        texts.total = moneyText(totals.total);
    }
    return texts;
}

OrderSummary::OrderSummary(SummaryDelivery delivery, QObject* parent)
    : QObject(parent), _delivery(delivery), _texts(orderSummaryTexts(Totals(), delivery)) {}

void OrderSummary::show(const Totals& totals) {
    OrderSummaryTexts texts = orderSummaryTexts(totals, _delivery);
    // All properties share one signal, so this comparison spares QML from rereading them for
    // nothing.
    if (texts == _texts) return;
    _texts = std::move(texts);
    emit changed();
}

}  // namespace tk
