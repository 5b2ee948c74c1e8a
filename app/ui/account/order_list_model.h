// SPDX-License-Identifier: MIT
#pragma once
// OrderListModel: the order history of the Account tab, newest first, one row per stored order
// with its texts (order_text.h): date, shipping and item count, the lines, the points line. An
// order is read from the stored history when its row is asked for; the last few rows read are
// kept. An order whose stored text does not read shows as unreadable (unreadableOrderText).
#include <array>
#include <memory>
#include <optional>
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
    // How many rows read last are kept.
    static constexpr std::size_t kKeptRows = 32;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void _reload();
    void _take(std::shared_ptr<const OrderHistory> orders);
    // Row `row`'s order, read or kept; none when it does not read.
    const std::optional<Order>& _order(int row) const;

    QPointer<ShopStore> _store;
    QMetaObject::Connection _connection;
    // The store's history as last seen, shared with the store.
    std::shared_ptr<const OrderHistory> _orders = std::make_shared<const OrderHistory>();
    // The rows read last, each with its order; a row of -1 holds none.
    struct Kept {
        int row = -1;
        std::optional<Order> order;
    };
    mutable std::array<Kept, kKeptRows> _kept;
    mutable std::size_t _nextKept = 0;
};

}  // namespace tk
