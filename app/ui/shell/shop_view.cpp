// SPDX-License-Identifier: MIT
#include "ui/shell/shop_view.h"

#include "texts/money_text.h"
#include "texts/product_text.h"

namespace tk {

QString ProductView::priceText() const {
    return moneyText(_product.price);
}

QString ProductView::oldPriceText() const {
    // The check comes first, since dereferencing an empty optional is undefined.
    return _product.oldPrice ? moneyText(*_product.oldPrice) : QString();
}

QString ProductView::spokenName() const {
    return productSpokenName(_product);
}

// Moves the catalogue into const storage, so references from shop() hold while this view lives.
ShopView::ShopView(Shop shop, QObject* parent)
    : QObject(parent), _shop(std::make_shared<const Shop>(std::move(shop))) {}

}  // namespace tk
