// SPDX-License-Identifier: MIT
#include "ui/account/order_list_model.h"

#include "texts/money_text.h"
#include "texts/order_text.h"

namespace tk {

// Holds a copy of the store's orders and turns each announcement of the store into the smallest
// fitting row signal. A reload compares the fresh orders with the held ones by id, then inserts at
// the top, removes everything or resets. The texts are made from the held copy when a view asks
// for a role, so the copy changes only between the matching begin and end calls.
OrderListModel::OrderListModel(QObject* parent) : QAbstractListModel(parent) {}

void OrderListModel::setStore(ShopStore* store) {
    if (_store == store) return;
    disconnect(_connection);
    _store = store;
    // The old connection is cut first, so one store at a time drives the reload. With a null store
    // the reload below empties the list.
    if (store) _connection = connect(store, &ShopStore::changed, this, &OrderListModel::_reload);
    _reload();
}

namespace {

// Whether `older` is the end of `newer`, order by order: nothing but new orders at the front.
bool endsWith(const OrderHistory& newer, const OrderHistory& older) {
    if (older.size() > newer.size()) return false;
    const std::size_t offset = newer.size() - older.size();
    for (std::size_t i = 0; i < older.size(); ++i) {
        if (newer.textOf(offset + i) != older.textOf(i)) return false;
    }
    return true;
}

}  // namespace

// Only a change of the orders touches the rows: new orders are rows inserted at the top, a
// wipe removes the rows, anything else (a first load) replaces them.
void OrderListModel::_reload() {
    auto orders = _store ? _store->orderHistory() : std::make_shared<const OrderHistory>();
    if (orders == _orders) return;  // a change of the cart or the profile
    const int before = count();
    const int after = static_cast<int>(orders->size());
    if (endsWith(*orders, *_orders)) {
        if (after == before) {
            _take(std::move(orders));  // the same rows, read again
            return;
        }
        beginInsertRows({}, 0, after - before - 1);
        _take(std::move(orders));
        endInsertRows();
    } else if (orders->size() == 0) {
        beginRemoveRows({}, 0, before - 1);
        _take(std::move(orders));
        endRemoveRows();
    } else {
        beginResetModel();
        _take(std::move(orders));
        endResetModel();
    }
    if (count() != before) emit countChanged();
}

// The rows kept were read from the history before; views may have read them just now, as
// they learnt of the change.
void OrderListModel::_take(std::shared_ptr<const OrderHistory> orders) {
    _orders = std::move(orders);
    _kept.fill(Kept{});
}

int OrderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

const std::optional<Order>& OrderListModel::_order(int row) const {
    for (const Kept& kept : _kept) {
        if (kept.row == row) return kept.order;
    }
    Kept& slot = _kept[_nextKept];
    _nextKept = (_nextKept + 1) % kKeptRows;
    slot.row = row;
    slot.order = _orders->at(static_cast<std::size_t>(row));
    return slot.order;
}

QVariant OrderListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const std::optional<Order>& read = _order(index.row());
    if (!read) {
        switch (role) {
            case OrderIdRole:
            case SpokenNameRole:
                return unreadableOrderText();
            case LinesRole:
                return QStringList();
            case TotalTextRole:
            case MetaTextRole:
            case PointsTextRole:
            case SpokenDescriptionRole:
                return QString();
            default:
                return {};
        }
    }
    const Order& order = *read;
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
