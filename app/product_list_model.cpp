// SPDX-License-Identifier: MIT
#include "product_list_model.h"

namespace tk {

// The pointers are dereferenced here, so none may be null. The rows change only between the begin
// and end calls, which tell attached views to drop their old indexes.
void ProductListModel::setProducts(std::vector<const Product*> products) {
    beginResetModel();
    _products.clear();
    _products.reserve(products.size());
    for (const Product* product : products) _products.emplace_back(*product);
    endResetModel();
}

// The list is flat: a valid parent is a row, and rows have no children.
int ProductListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_products.size());
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const {
    // Rejects foreign, invalid and out-of-range indexes, which keeps the subscript below within
    // bounds.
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
