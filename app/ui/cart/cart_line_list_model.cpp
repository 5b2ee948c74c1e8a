// SPDX-License-Identifier: MIT
#include "ui/cart/cart_line_list_model.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "json/seeded_hash.h"
#include "texts/cart_line_text.h"
#include "texts/control_text.h"
#include "ui/components/stepper_rules.h"

namespace tk {
namespace {

// The cart stepper's lower bound: going below 1 removes the line.
constexpr std::int64_t kCartStepperMin = 0;

// The slug is left out because sync() only compares lines already matched by slug. A field that
// data() starts to read must be compared here too, or a change in it alone would leave the row
// showing the old text.
bool sameShown(const CartLine& a, const CartLine& b) {
    return a.name == b.name && a.emoji == b.emoji && a.price == b.price && a.qty == b.qty;
}

}  // namespace

// A valid parent means a row of this flat list, and rows have no children.
int CartLineListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_lines.size());
}

QVariant CartLineListModel::data(const QModelIndex& index, int role) const {
    // Turns away an index that is out of range or belongs to another model, so the lookup in
    // _lines below stays within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CartLine& line = _lines[std::size_t(index.row())];
    switch (role) {
        case SlugRole:
            return QString::fromStdString(line.slug);
        case NameRole:
            return QString::fromStdString(line.name);
        case EmojiRole:
            return QString::fromStdString(line.emoji);
        case LineTotalTextRole:
            return lineTotalText(line);
        case UnitPriceTextRole:
            return unitPriceText(line.price);
        case QtyTextRole:
            return QString::number(line.qty);
        case MinusEnabledRole:
            return stepperMinusEnabled(line.qty, kCartStepperMin);
        case PlusEnabledRole:
            return stepperPlusEnabled(line.qty);
        case QtyRole:
            // A double holds whole numbers exactly only up to 2^53, so text is better taken from
            // QtyTextRole.
            return double(line.qty);
        case SpokenNameRole:
            return cartLineSpokenName(line);
        case QuantityNameRole:
            return quantityName(QString::fromStdString(line.name));
        case DecreaseNameRole:
            return decreaseName(QString::fromStdString(line.name));
        case IncreaseNameRole:
            return increaseName(QString::fromStdString(line.name));
        case RemoveNameRole:
            return removeName(QString::fromStdString(line.name));
        case RemovedNoteRole:
            return removedNote(QString::fromStdString(line.name));
        case QuantityDescriptionRole:
            return lineQuantityDescription(QString::number(line.qty), lineTotalText(line));
        default:
            return {};
    }
}

QHash<int, QByteArray> CartLineListModel::roleNames() const {
    return {{SlugRole, "slug"},
            {NameRole, "name"},
            {EmojiRole, "emoji"},
            {LineTotalTextRole, "lineTotalText"},
            {UnitPriceTextRole, "unitPriceText"},
            {QtyTextRole, "qtyText"},
            {MinusEnabledRole, "minusEnabled"},
            {PlusEnabledRole, "plusEnabled"},
            {QtyRole, "qty"},
            {SpokenNameRole, "spokenName"},
            {QuantityDescriptionRole, "quantityDescription"},
            {RemovedNoteRole, "removedNote"},
            {QuantityNameRole, "quantityName"},
            {DecreaseNameRole, "decreaseName"},
            {IncreaseNameRole, "increaseName"},
            {RemoveNameRole, "removeName"}};
}

// Works in two passes: drop the rows whose slug is gone, then settle the rows from the top. Rows
// A, B, C brought to C, A, D: B is removed, C moves up to row 0, A already stands at row 1, D is
// inserted at row 2. With each slug held once, nothing is left over past the last new line, so no
// final trim is needed.
void CartLineListModel::sync(const std::vector<CartLine>& lines) {
    // The slugs of the new lines, viewed, so that finding the rows to remove stays linear.
    std::unordered_set<std::string_view, SeededHash> slugs;
    // The views point into the strings of `lines`, not of _lines, whose strings shift as rows are
    // erased.
    slugs.reserve(lines.size());
    for (const CartLine& line : lines) slugs.insert(line.slug);
    const auto wanted = [&](const std::string& slug) { return slugs.contains(slug); };
    // Rows whose line left, from the end so the rows before keep their numbers.
    for (int row = int(_lines.size()) - 1; row >= 0; --row) {
        if (wanted(_lines[std::size_t(row)].slug)) continue;
        beginRemoveRows({}, row, row);
        _lines.erase(_lines.begin() + row);
        endRemoveRows();
    }
    // Then row by row: keep and update, move up from further down, or insert.
    for (int row = 0; row < int(lines.size()); ++row) {
        const CartLine& line = lines[std::size_t(row)];
        // Rows above `row` are already settled, so the search starts at `row`; when the order has
        // not changed, the first comparison hits.
        const auto found = std::find_if(_lines.begin() + row, _lines.end(),
                                        [&](const CartLine& held) { return held.slug == line.slug; });
        if (found == _lines.end()) {
            beginInsertRows({}, row, row);
            _lines.insert(_lines.begin() + row, line);
            endInsertRows();
            continue;
        }
        const int from = int(found - _lines.begin());
        if (from != row) {
            // The search never looks above `row`, so `from` is greater here and the move always
            // goes upwards; Qt refuses a move whose destination is the row itself or the place
            // just after it.
            beginMoveRows({}, from, from, {}, row);
            // With A, B, C, D, `row` 1 and `from` 3, this gives A, D, B, C: the rows between slide
            // down by one and keep their order.
            std::rotate(_lines.begin() + row, _lines.begin() + from, _lines.begin() + from + 1);
            endMoveRows();
        }
        CartLine& held = _lines[std::size_t(row)];
        if (!sameShown(held, line)) {
            held = line;
            // No roles are named, which tells views that all may have changed: one new quantity
            // alters the total, the texts and the description.
            emit dataChanged(index(row), index(row));
        }
    }
}

}  // namespace tk
