// SPDX-License-Identifier: MIT
#include "ui/account/order_list_model.h"

#include "texts/money_text.h"
#include "texts/order_text.h"

namespace tk {

OrderListModel::OrderListModel(QObject* parent) : QAbstractListModel(parent) {}

void OrderListModel::setStore(ShopStore* store) {
    if (_store == store) return;
    disconnect(_connection);
    _store = store;
    if (store) _connection = connect(store, &ShopStore::changed, this, &OrderListModel::_reload);
    _reload();
}

namespace {

// Whether `older` is the end of `newer`, order by order: nothing but new orders at the front.
bool endsWith(const std::vector<Order>& newer, const std::vector<Order>& older) {
    if (older.size() > newer.size()) return false;
    const std::size_t offset = newer.size() - older.size();
    for (std::size_t i = 0; i < older.size(); ++i) {
        if (newer[offset + i].id != older[i].id) return false;
    }
    return true;
}

}  // namespace

// Only a change of the orders touches the rows: new orders are rows inserted at the top, a
// wipe removes the rows, anything else (a first load) replaces them.
void OrderListModel::_reload() {
    auto orders = _store ? _store->orderHistory() : std::make_shared<const std::vector<Order>>();
    if (orders == _orders) return;  // a change of the cart or the profile
    const int before = count();
    const int after = static_cast<int>(orders->size());
    if (endsWith(*orders, *_orders)) {
        if (after == before) {
            _orders = std::move(orders);  // the same rows, read again
            return;
        }
        beginInsertRows({}, 0, after - before - 1);
        _orders = std::move(orders);
        endInsertRows();
    } else if (orders->empty()) {
        beginRemoveRows({}, 0, before - 1);
        _orders = std::move(orders);
        endRemoveRows();
    } else {
        beginResetModel();
        _orders = std::move(orders);
        endResetModel();
    }
    if (count() != before) emit countChanged();
}

int OrderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant OrderListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Order& order = (*_orders)[static_cast<std::size_t>(index.row())];
    switch (role) {
        case OrderIdRole:
            return QString::fromStdString(order.id);
        case TotalTextRole:
            return moneyText(order.total);
        case MetaTextRole:
            return orderMetaText(order);
        case LinesRole: {
            QStringList lines;
            for (const CartLine& line : order.lines) lines.append(orderLineText(line));
            return lines;
        }
        case PointsTextRole:
            return orderPointsText(order);
        case SpokenNameRole:
            return orderSpokenName(order);
        case SpokenDescriptionRole:
            return orderSpokenDescription(order);
        default:
            return {};
    }
}

QHash<int, QByteArray> OrderListModel::roleNames() const {
    return {{OrderIdRole, "orderId"},
            {TotalTextRole, "totalText"},
            {MetaTextRole, "metaText"},
            {LinesRole, "lines"},
            {PointsTextRole, "pointsText"},
            {SpokenNameRole, "spokenName"},
            {SpokenDescriptionRole, "spokenDescription"}};
}

}  // namespace tk
