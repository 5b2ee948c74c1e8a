// SPDX-License-Identifier: MIT
#pragma once
// TierListModel: the loyalty page's tier ladder, one row per catalogue tier with its texts
// made. The rows are made once per catalogue; a new current tier changes only the rows it
// marks and unmarks, so the page keeps its rows while the store changes.
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

#include "core/catalog.h"

namespace tk {

class TierListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the loyalty page's state")

public:
    enum Role {
        NameRole = Qt::UserRole + 1,  // the name, then " · you" on the current tier
        ThresholdRole,
        DiscountRole,
        CurrentRole,
        // The threshold and the discount, as the row's accessible description.
        SpokenDescriptionRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // New rows for these tiers, none of them current.
    void setTiers(const std::vector<Tier>& tiers);
    // Marks the rows of the tiers with this id (a catalogue's ids need not be unique); none
    // marks no row.
    void setCurrentId(const std::optional<std::string>& id);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<Tier> _tiers;
    std::optional<std::string> _currentId;
};

}  // namespace tk
