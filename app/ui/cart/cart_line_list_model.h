// SPDX-License-Identifier: MIT
#pragma once
// The cart page's lines as an item model, keyed by slug. `sync` brings the rows to a new list
// of lines in place: a changed quantity is a dataChanged of its row, lines that left are
// removed and new ones inserted, so the views keep their delegates (and the focus in them).
#include <vector>

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include "core/stored_records.h"

namespace tk {

class CartLineListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by CartState")

public:
    enum Role {
        SlugRole = Qt::UserRole + 1,
        NameRole,
        EmojiRole,
        LineTotalTextRole,  // quantity x unit price, as money
        UnitPriceTextRole,  // "€12.50 each"
        QtyTextRole,        // the exact quantity as a decimal number
        MinusEnabledRole,
        PlusEnabledRole,
        QtyRole,           // the quantity as a number, the stepper's accessible value
        SpokenNameRole,    // the whole line as one accessible name
        QuantityNameRole,  // the stepper's accessible name, and its buttons' and "Remove"'s
        DecreaseNameRole,
        IncreaseNameRole,
        RemoveNameRole,
        QuantityDescriptionRole,  // what the stepper says after a press, with the line total
        RemovedNoteRole,          // what is heard once the line is removed
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Makes the rows equal to `lines`, in their order, with the fewest row changes.
    void sync(const std::vector<CartLine>& lines);

    const std::vector<CartLine>& lines() const { return _lines; }

private:
    std::vector<CartLine> _lines;
};

}  // namespace tk
