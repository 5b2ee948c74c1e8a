// SPDX-License-Identifier: MIT
#include "ui/shell/tab_list_model.h"

namespace tk {
namespace {

// One constant table feeds both the free label and icon functions and the list model, whose data()
// calls them with the row as tab index. The selected row is the model's only changing state;
// setting it refreshes just the rows concerned. An index outside the table yields empty texts.
struct Tab {
    const char* label;
    const char* icon;          // while another tab shows
    const char* selectedIcon;  // while this tab shows
};

// Material icon names; the shipped icon font has the filled glyphs of the outlined icons.
constexpr Tab kTabs[kTabCount] = {
    {"Shop", "storefront", "storefront"},
    {"Cart", "shopping_cart", "shopping_cart"},
    {"Account", "person_outline", "person"},
    {"Loyalty", "card_giftcard", "card_giftcard"},
};

// Guards each table access: 0 to 3 pass, -1 and 4 do not.
bool known(int index) {
    return index >= 0 && index < kTabCount;
}

}  // namespace

QString navigationLabel(int index) {
    return known(index) ? QString::fromLatin1(kTabs[index].label) : QString();
}

QString navigationIcon(int index, bool selected) {
    if (!known(index)) return {};
    return QString::fromLatin1(selected ? kTabs[index].selectedIcon : kTabs[index].icon);
}

int TabListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: an entry has no children, so a valid parent reports 0 rows.
    return parent.isValid() ? 0 : kTabCount;
}

QVariant TabListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
        case TitleRole:
            return navigationLabel(index.row());
        // Both icons are offered whatever the selection, so a selection change needs to announce
        // SelectedRole only.
        case IconNameRole:
            return navigationIcon(index.row(), false);
        case SelectedIconNameRole:
            return navigationIcon(index.row(), true);
        case SelectedRole:
            return index.row() == _selected;
        default:
            return {};
    }
}

QHash<int, QByteArray> TabListModel::roleNames() const {
    return {{TitleRole, "title"},
            {IconNameRole, "iconName"},
            {SelectedIconNameRole, "selectedIconName"},
            {SelectedRole, "selected"}};
}

void TabListModel::setSelectedIndex(int selected) {
    if (selected == _selected) return;
    const int before = _selected;
    // Stored before the signals, because views call data() again while handling dataChanged.
    _selected = selected;
    // Going from 0 to 2 refreshes row 0, which loses the mark, and row 2, which gains it. An index
    // outside the table has no row to refresh.
    for (const int row : {before, selected}) {
        if (known(row)) emit dataChanged(index(row), index(row), {SelectedRole});
    }
    emit selectedIndexChanged();
}

}  // namespace tk
