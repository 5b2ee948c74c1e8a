// SPDX-License-Identifier: MIT
#pragma once
// The order summary under the cart and the checkout: its rows, each a label and a value.
#include "page_view.h"

namespace tk::test {

class OrderSummaryView : public PageView {
public:
    enum class Row { Subtotal, Discount, Delivery, Total };

    explicit OrderSummaryView(QQuickItem* root) : PageView(root, "the order summary") {}

    // The row when it shows; null otherwise.
    QQuickItem* row(Row row) const;
    // The value the row shows; "<none>" when it does not show.
    QString value(Row row) const;
    static bool isRow(const QQuickItem* item, Row row);

    // The rows shown below `panel`, label and value, top to bottom.
    static QList<QPair<QString, QString>> shownRows(QQuickItem* panel);
    // The value text of `row`.
    QQuickItem* valueOf(QQuickItem* row) const;
};

}  // namespace tk::test
