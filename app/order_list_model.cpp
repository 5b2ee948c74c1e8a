// SPDX-License-Identifier: MIT
#include "order_list_model.h"

#include <array>

#include "catalog.h"
#include "spoken_text.h"

namespace tk {

// Turns the store's orders into rows of ready-made text. Each change the store announces runs
// _reload, which compares the store's list with the copy held here and reports the smallest
// fitting row change to the views. data() reads only that copy, so it must change between the
// matching begin and end calls.
QString orderDateText(const QDateTime& when) {
    static constexpr std::array<const char*, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = when.date();
    // QDate counts months from 1 and the array from 0, so March, month 3, reads entry 2.
    return QString::number(date.day()) + u' ' + QString::fromLatin1(kMonths[date.month() - 1]) +
           u' ' + QString::number(date.year());
}

QString orderLineText(const CartLine& line) {
    // A line with price 4.25 and quantity 2 passes 8.50 to money().
    return QString::fromStdString(line.emoji + " " + line.name + " \u00D7 " +
                                  std::to_string(line.qty) + " \u2014 " +
                                  money(line.price * static_cast<double>(line.qty)));
}

QString orderMetaText(const Order& order) {
    return orderDateText(order.placedAt()) + QStringLiteral(" \u00B7 ") +
           QString::fromStdString(order.shippingLabel) + QStringLiteral(" \u00B7 ") +
           QString::number(order.itemCount()) + QStringLiteral(" items");
}

QString orderPointsText(const Order& order) {
    QString text = u'+' + QString::number(order.pointsEarned) + QStringLiteral(" points");
    if (order.discount > 0) {
        text += QStringLiteral(" \u00B7 loyalty discount \u2212") +
                QString::fromStdString(money(order.discount));
    }
    return text;
}

OrderListModel::OrderListModel(QObject* parent) : QAbstractListModel(parent) {}

void OrderListModel::setStore(ShopStore* store) {
    if (_store == store) return;
    // Dropping the old connection first keeps a replaced store from triggering reloads. Before the
    // first store the handle is empty and this does nothing.
    disconnect(_connection);
    _store = store;
    if (store) _connection = connect(store, &ShopStore::changed, this, &OrderListModel::_reload);
    // Reloads at once, so the rows match the new store without waiting for its next change; a null
    // store empties the list.
    _reload();
}

namespace {

// Whether `older` is the end of `newer`, order by order: nothing but new orders at the front.
bool endsWith(const std::vector<Order>& newer, const std::vector<Order>& older) {
    if (older.size() > newer.size()) return false;
    // For old orders B, A and new orders C, B, A the offset is 1, so B and A are compared with the
    // last two.
    const std::size_t offset = newer.size() - older.size();
    for (std::size_t i = 0; i < older.size(); ++i) {
        // Orders are compared by id alone, so an order is taken as unchanged as long as its id and
        // its place from the end stay the same.
        if (newer[offset + i].id != older[i].id) return false;
    }
    return true;
}

}  // namespace

// Only a change of the orders touches the rows: new orders are rows inserted at the top, a
// wipe removes the rows, anything else (a first load) replaces them.
void OrderListModel::_reload() {
    std::vector<Order> orders = _store ? _store->orders() : std::vector<Order>{};
    const int before = count();
    const int after = static_cast<int>(orders.size());
    // An empty old list is the end of every list, so filling an empty model inserts rows rather
    // than resetting it.
    if (endsWith(orders, _orders)) {
        if (after == before) return;
        // The last row is inclusive: going from 3 orders to 5 inserts rows 0 to 1. The equal-count
        // return above keeps this range from being empty.
        beginInsertRows({}, 0, after - before - 1);
        _orders = std::move(orders);
        endInsertRows();
    } else if (orders.empty()) {
        // The old list has at least one order here, since an empty one would have matched above,
        // so before - 1 is a valid last row.
        beginRemoveRows({}, 0, before - 1);
        _orders.clear();
        endRemoveRows();
    } else {
        beginResetModel();
        _orders = std::move(orders);
        endResetModel();
    }
    // Emitted after the rows are settled, so a listener reading count sees the new value; a reset
    // to equally many orders does not emit it.
    if (count() != before) emit countChanged();
}

int OrderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant OrderListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Order& order = _orders[static_cast<std::size_t>(index.row())];
    switch (role) {
        case OrderIdRole:
            return QString::fromStdString(order.id);
        case TotalTextRole:
            return QString::fromStdString(money(order.total));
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
