// SPDX-License-Identifier: MIT
#include "ui/loyalty/tier_list_model.h"

#include <utility>

#include "texts/tier_text.h"

namespace tk {

void TierListModel::setTiers(const std::vector<Tier>& tiers) {
    // A reset makes views drop their rows, so both the tiers and the mark change inside it.
    beginResetModel();
    _tiers = tiers;
    _currentId.reset();
    endResetModel();
}

void TierListModel::setCurrentId(const std::optional<std::string>& id) {
    if (id == _currentId) return;
    // The old id is kept because finding the flipped rows takes both ids; data() already answers
    // with the new one by the time dataChanged goes out.
    const std::optional<std::string> before = std::exchange(_currentId, id);
    // The rows whose mark flips, in runs.
    const auto flips = [&](int row) {
        const std::string& tier = _tiers[size_t(row)].id;
        // An empty optional equals no tier id, so setting the first mark or removing the last one
        // needs no case of its own.
        return (before == tier) != (id == tier);
    };
    const int count = int(_tiers.size());
    for (int row = 0; row < count; ++row) {
        if (!flips(row)) continue;
        int last = row;
        while (last + 1 < count && flips(last + 1)) ++last;
        // Neighbouring flips share one signal: a move from row 1 to row 2 sends 1..2, while a move
        // from row 0 to row 2 sends two signals. The name is included since its text depends on
        // the mark.
        emit dataChanged(index(row), index(last), {NameRole, CurrentRole});
        row = last;
    }
}

int TierListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(_tiers.size());
}

QVariant TierListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Tier& tier = _tiers[size_t(index.row())];
    const bool current = _currentId == tier.id;
    switch (role) {
    case NameRole: return tierRowName(tier, current);
    case ThresholdRole: return tierThresholdText(tier.min);
    case DiscountRole: return tierDiscountText(tier.discount);
    case CurrentRole: return current;
    case SpokenDescriptionRole: return tierRowDescription(tier);
    default: return {};
    }
}

QHash<int, QByteArray> TierListModel::roleNames() const {
    return {{NameRole, "name"},
            {ThresholdRole, "threshold"},
            {DiscountRole, "discount"},
            {CurrentRole, "current"},
            {SpokenDescriptionRole, "spokenDescription"}};
}

}  // namespace tk
