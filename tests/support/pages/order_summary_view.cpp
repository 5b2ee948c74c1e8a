// SPDX-License-Identifier: MIT
#include "order_summary_view.h"

namespace tk::test {
namespace {

// Reads the summary through object names: nameOf turns a Row into the name of its item, and
// PageView's lookups turn that name into a visible item. A row's value can be read in two ways,
// from the row item's own "value" property or from the text of the "summaryValue" item inside it.
const QString kValue = QStringLiteral("summaryValue");

QString nameOf(OrderSummaryView::Row row) {
    switch (row) {
        case OrderSummaryView::Row::Subtotal:
            return QStringLiteral("summarySubtotal");
        case OrderSummaryView::Row::Discount:
            return QStringLiteral("summaryDiscount");
        case OrderSummaryView::Row::Delivery:
            return QStringLiteral("summaryDelivery");
        case OrderSummaryView::Row::Total:
            return QStringLiteral("summaryTotal");
    }
    return {};
}

}  // namespace

QQuickItem* OrderSummaryView::row(Row row) const {
    return find(nameOf(row));
}

QString OrderSummaryView::value(Row row) const {
    QQuickItem* shown = item(nameOf(row));
    return shown ? shown->property("value").toString() : QStringLiteral("<none>");
}

QList<QPair<QString, QString>> OrderSummaryView::shownRows(QQuickItem* panel) {
    QList<QPair<QString, QString>> rows;
    for (QQuickItem* label : findItems(panel, [](QQuickItem* item) {
             return item->isVisible() && item->objectName() == "summaryLabel";
         })) {
        // The search starts at the label's parent, so a label and its value must sit under the
        // same item. A label with no visible value still gives a pair, with an empty second
        // string.
        QQuickItem* value = shownNamed(label->parentItem(), kValue);
        rows.append({label->property("text").toString(),
                     value ? value->property("text").toString() : QString()});
    }
    return rows;
}

QQuickItem* OrderSummaryView::valueOf(QQuickItem* row) const {
    return itemIn(row, kValue);
}

bool OrderSummaryView::isRow(const QQuickItem* item, Row row) {
    return is(item, nameOf(row));
}

}  // namespace tk::test
