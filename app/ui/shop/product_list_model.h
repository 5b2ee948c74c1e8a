// SPDX-License-Identifier: MIT
#pragma once
// ProductListModel: the products of a grid, in catalogue order, each as a ProductView with its
// money texts made. A new list replaces the old one row by row (changed, removed or inserted
// rows, never a reset), so that a view keeps its scroll position.
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

#include "ui/shell/shop_view.h"

namespace tk {

class ProductListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the page states")

public:
    enum Role { ProductRole = Qt::UserRole + 1, SlugRole };

    using QAbstractListModel::QAbstractListModel;

    void setProducts(std::vector<const Product*> products);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<ProductView> _products;
};

}  // namespace tk
