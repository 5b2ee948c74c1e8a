// SPDX-License-Identifier: MIT
#include "ui/checkout/ship_option_list_model.h"

#include "texts/delivery_text.h"
#include "texts/money_text.h"

namespace tk {

// Taken before the options are replaced, since inOwnList() goes by their count: going from 50 to
// 51 options sends the signal. The selection is dropped, so the caller must call setChosenId()
// again.
void ShipOptionListModel::setOptions(const std::vector<ShipOption>& options) {
    const bool wasInOwnList = inOwnList();
    beginResetModel();
    _options = options;
    _chosenId.clear();
    _chosen = false;
    endResetModel();
    if (inOwnList() != wasInOwnList) emit inOwnListChanged();
    _updateTabStop();
}

// The loop runs only once an id is chosen and stops at the first match: ids a, b, b with b chosen
// give row 1. A chosen id without a row leaves row 0.
void ShipOptionListModel::_updateTabStop() {
    int row = _options.empty() ? -1 : 0;
    for (size_t at = 0; _chosen && at < _options.size(); ++at) {
        if (_options[at].id == _chosenId) {
            row = int(at);
            break;
        }
    }
    if (row == _tabStopRow) return;
    _tabStopRow = row;
    emit tabStopRowChanged();
}

void ShipOptionListModel::setChosenId(const std::string& id) {
    // _chosen is tested too, so a first choice counts even if its id equals the initial _chosenId.
    if (_chosen && id == _chosenId) return;
    const bool wasChosen = _chosen;
    const std::string before = _chosenId;
    _chosenId = id;
    _chosen = true;
    const int count = int(_options.size());
    for (int row = 0; row < count; ++row) {
        const std::string& option = _options[size_t(row)].id;
        // True only where the row's selection differs before and after. Going from a to b reports
        // the rows of a and b and leaves the others alone.
        if ((wasChosen && option == before) != (option == id))
            emit dataChanged(index(row), index(row), {SelectedRole});
    }
    _updateTabStop();
}

// A list's rows have no children, so a valid parent gives 0.
int ShipOptionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_options.size());
}

QVariant ShipOptionListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ShipOption& option = _options[size_t(index.row())];
    switch (role) {
    case IdRole: return QString::fromStdString(option.id);
    case TitleRole: return QString::fromStdString(option.label + " " + option.emoji);
    case EtaRole: return QString::fromStdString(option.eta);
    case PriceTextRole: return deliveryPriceText(option.cost);
    case SpokenNameRole: return shipOptionSpokenName(option);
    case SelectedRole: return _chosen && option.id == _chosenId;
    default: return {};
    }
}

QHash<int, QByteArray> ShipOptionListModel::roleNames() const {
    return {{IdRole, "optionId"},          {TitleRole, "title"},
            {EtaRole, "eta"},        {PriceTextRole, "priceText"},
            {SpokenNameRole, "spokenName"}, {SelectedRole, "selected"}};
}

}  // namespace tk
