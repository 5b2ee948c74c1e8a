// SPDX-License-Identifier: MIT
#pragma once
// OrderListModel: the order history of the Account tab, newest first, one row per stored order
// with its texts (order_text.h) already made: date, shipping and item count, the lines, the
// points line.
#include <memory>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "core/store.h"

namespace tk {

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

    int count() const { return static_cast<int>(_orders->size()); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void _reload();

    QPointer<ShopStore> _store;
    QMetaObject::Connection _connection;
    // The store's history as last seen, shared with the store.
    std::shared_ptr<const std::vector<Order>> _orders =
        std::make_shared<const std::vector<Order>>();
};

}  // namespace tk
