// SPDX-License-Identifier: MIT
#pragma once
// OrderSummary: the totals of the cart as the Cart tab and the checkout show them (subtotal,
// the loyalty discount of the current tier, delivery and total), made once per change of the
// totals and drawn by OrderSummaryPanel.qml.
#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "core/store.h"

namespace tk {

// The summary's texts for one Totals record; the discount's two texts are empty without one.
struct OrderSummaryTexts {
    QString subtotal;
    bool showsDiscount = false;
    QString discountLabel;  // "Loyalty discount (Gold −5%)"
    QString discount;       // "−€2.00"
    QString delivery;       // "calculated at checkout", "Free" or the cost
    QString total;

    bool operator==(const OrderSummaryTexts&) const = default;
};

// Where a summary stands against delivery: the Cart tab leaves it to the checkout, whose
// summary adds the chosen option's cost.
enum class SummaryDelivery { AtCheckout, Chosen };

// With delivery at checkout the delivery line says so and the total leaves the cost out;
// with a chosen option it shows "Free" or the cost and the total is the record's own.
OrderSummaryTexts orderSummaryTexts(const Totals& totals, SummaryDelivery delivery);

class OrderSummary : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page's state holds its order summary")

    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY changed)
    Q_PROPERTY(bool showsDiscount READ showsDiscount NOTIFY changed)
    Q_PROPERTY(QString discountLabel READ discountLabel NOTIFY changed)
    Q_PROPERTY(QString discountText READ discountText NOTIFY changed)
    Q_PROPERTY(QString deliveryText READ deliveryText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)

public:
    explicit OrderSummary(SummaryDelivery delivery, QObject* parent = nullptr);

    QString subtotalText() const { return _texts.subtotal; }
    bool showsDiscount() const { return _texts.showsDiscount; }
    QString discountLabel() const { return _texts.discountLabel; }
    QString discountText() const { return _texts.discount; }
    QString deliveryText() const { return _texts.delivery; }
    QString totalText() const { return _texts.total; }

    // Makes the texts of `totals`; `changed` follows only when one of them differs.
    void show(const Totals& totals);

signals:
    void changed();

private:
    SummaryDelivery _delivery;
    OrderSummaryTexts _texts;
};

}  // namespace tk
