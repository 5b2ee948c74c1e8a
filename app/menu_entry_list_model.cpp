// SPDX-License-Identifier: MIT
#include "menu_entry_list_model.h"

#include "widgets.h"

namespace tk {
namespace {

// Material icon names; the shipped icon font has the filled glyphs of the outlined icons.
const char* const kIcons[kTabCount] = {"storefront", "shopping_cart", "person_outline",
                                       "card_giftcard"};

}  // namespace

// Serves a fixed list of kTabCount rows whose titles and icons depend on the row alone. Only the
// selection changes, and setSelectedIndex tells views which rows to read again through data().
int MenuEntryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kTabCount;
}

QVariant MenuEntryListModel::data(const QModelIndex& index, int role) const {
    // Past this check the row is within kIcons, so the lookups below need no test of their own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
        case TitleRole:
            return navigationLabel(index.row());
        case IconNameRole:
            return QString::fromLatin1(kIcons[index.row()]);
        case SelectedRole:
            return index.row() == _selected;
        default:
            return {};
    }
}

QHash<int, QByteArray> MenuEntryListModel::roleNames() const {
    return {{TitleRole, "title"}, {IconNameRole, "iconName"}, {SelectedRole, "selected"}};
}

void MenuEntryListModel::setSelectedIndex(int selected) {
    if (selected == _selected) return;
    const int before = _selected;
    // Stored before the signals, because views answer dataChanged by calling data(), which
    // compares with _selected.
    _selected = selected;
    for (const int row : {before, selected}) {
        // An index outside the tabs is accepted and leaves no entry selected; no row is announced
        // for it.
        if (row >= 0 && row < kTabCount) emit dataChanged(index(row), index(row), {SelectedRole});
    }
    emit selectedIndexChanged();
}

}  // namespace tk
