// SPDX-License-Identifier: MIT
#include "ui/shop/product_list_model.h"

#include <algorithm>

namespace tk {

void ProductListModel::setProducts(std::vector<const Product*> products) {
    // Row by row, so that a view showing the list keeps its scroll position: the rows both
    // lists have change in place, the rest leave or arrive at the end.
    const int before = rowCount();
    const int after = int(products.size());
    const int kept = std::min(before, after);
    for (int row = 0; row < kept; ++row) _products[std::size_t(row)] = ProductView(*products[std::size_t(row)]);
    if (kept > 0) emit dataChanged(index(0), index(kept - 1));
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        _products.resize(std::size_t(after));
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, before, after - 1);
        _products.reserve(std::size_t(after));
        for (int row = before; row < after; ++row) _products.emplace_back(*products[std::size_t(row)]);
        endInsertRows();
    }
}

int ProductListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_products.size());
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ProductView& product = _products[std::size_t(index.row())];
    switch (role) {
        case ProductRole:
            return QVariant::fromValue(product);
        case SlugRole:
        case Qt::DisplayRole:
            return product.slug();
        default:
            return {};
    }
}

QHash<int, QByteArray> ProductListModel::roleNames() const {
    return {{ProductRole, "product"}, {SlugRole, "slug"}};
}

}  // namespace tk
