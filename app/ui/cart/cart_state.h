// SPDX-License-Identifier: MIT
#pragma once
// The Cart tab's rules: CartState gives the page its lines (a CartLineListModel that follows
// the store in place), its order summary and the quantity intents of each line.
#include <cstdint>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "core/catalog.h"
#include "ui/cart/cart_line_list_model.h"
#include "ui/components/order_summary.h"
#include "ui/shell/scoped_state.h"

namespace tk {

// The quantity one step up or down from `qty`, without leaving the int64 range.
std::int64_t steppedQty(std::int64_t qty, int step);

class CartState : public ScopedState {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(tk::CartLineListModel* lines READ lines CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    // Delivery is left to the checkout: the total is without it.
    Q_PROPERTY(tk::OrderSummary* summary READ summary CONSTANT)

public:
    explicit CartState(QObject* parent = nullptr);

    CartLineListModel* lines() { return &_lines; }
    bool empty() const { return _lines.rowCount() == 0; }
    OrderSummary* summary() { return &_summary; }

    // The line's stepper: one more, one less (1 less than 1 removes the line).
    Q_INVOKABLE void increase(const QString& slug);
    Q_INVOKABLE void decrease(const QString& slug);
    // "Remove": the line goes whatever its quantity.
    Q_INVOKABLE void remove(const QString& slug);

signals:
    void emptyChanged();

private:
    void storeSet() override { _refresh(); }
    void shopSet() override { _refresh(); }
    void storeAnnounced() override { _refresh(); }
    void _refresh();
    void _step(const QString& slug, int step);

    CartLineListModel _lines;
    OrderSummary _summary;
};

}  // namespace tk
