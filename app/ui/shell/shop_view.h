// SPDX-License-Identifier: MIT
#pragma once
// The loaded catalogue as QML sees it: `ShopView` wraps the run's one Shop, `ProductView`
// carries one product with its money texts already made.
#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "core/catalog.h"

namespace tk {

class ProductView {
    Q_GADGET
    QML_VALUE_TYPE(product)

    Q_PROPERTY(QString slug READ slug CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString category READ category CONSTANT)
    Q_PROPERTY(QString emoji READ emoji CONSTANT)
    Q_PROPERTY(QString badge READ badge CONSTANT)
    Q_PROPERTY(bool hasBadge READ hasBadge CONSTANT)
    Q_PROPERTY(QString priceText READ priceText CONSTANT)
    Q_PROPERTY(bool hasOldPrice READ hasOldPrice CONSTANT)
    Q_PROPERTY(QString oldPriceText READ oldPriceText CONSTANT)
    // The tile as assistive tools read it: name, prices and badge in one text.
    Q_PROPERTY(QString spokenName READ spokenName CONSTANT)

public:
    ProductView() = default;
    explicit ProductView(Product product) : _product(std::move(product)) {}

    const Product& product() const { return _product; }
    QString slug() const { return QString::fromStdString(_product.slug); }
    QString name() const { return QString::fromStdString(_product.name); }
    QString category() const { return QString::fromStdString(_product.category); }
    QString emoji() const { return QString::fromStdString(_product.emoji); }
    QString badge() const { return QString::fromStdString(_product.badge.value_or("")); }
    bool hasBadge() const { return _product.badge.has_value(); }
    QString priceText() const;
    bool hasOldPrice() const { return _product.oldPrice.has_value(); }
    // Empty without an earlier price.
    QString oldPriceText() const;
    QString spokenName() const;

private:
    Product _product;
};

class ShopView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shop comes from the catalogue load")

public:
    explicit ShopView(Shop shop, QObject* parent = nullptr);

    const Shop& shop() const { return *_shop; }

private:
    std::shared_ptr<const Shop> _shop;
};

}  // namespace tk
