// SPDX-License-Identifier: MIT
#pragma once
// OrderListModel: the order history of the Account tab, newest first, one row per stored order
// with its texts already made (date, shipping and item count, the lines, the points line).
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "store.h"

namespace tk {

// "5 Mar 2025": the day without a leading zero, the month's short English name, the year.
QString orderDateText(const QDateTime& when);
// "🔥 Apron × 2 — €8.50": the line's amount is its price times its quantity.
QString orderLineText(const CartLine& line);
// "5 Mar 2025 · Express · 3 items"; the word stays "items" for every count.
QString orderMetaText(const Order& order);
// "+43 points", followed by " · loyalty discount −€2.00" only when the discount is above 0.
QString orderPointsText(const Order& order);

class OrderListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The account page's state makes its history")

    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        OrderIdRole = Qt::UserRole + 1,
        TotalTextRole,
        MetaTextRole,
        LinesRole,
        PointsTextRole,
        SpokenNameRole,         // the card as one list item: id and total
        SpokenDescriptionRole,  // and the rest of what the card shows
    };

    explicit OrderListModel(QObject* parent = nullptr);

    // The store whose orders are listed; the list follows its announcements.
    void setStore(ShopStore* store);

    int count() const { return static_cast<int>(_orders.size()); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void _reload();

    QPointer<ShopStore> _store;
    QMetaObject::Connection _connection;
    std::vector<Order> _orders;
};

}  // namespace tk
