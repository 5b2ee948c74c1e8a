// SPDX-License-Identifier: MIT
#include "ui/shop/shop_state.h"

#include <chrono>

namespace tk {

// Filters the catalogue by the selected chip and runs the quick-add button of a tile. Both select
// and shopSet go through _refill, which hands the matches to the product list. The pointers
// returned here point into shop.products, so they hold only while that vector is unchanged.
std::vector<const Product*> visibleProducts(const Shop& shop, std::string_view category) {
    std::vector<const Product*> visible;
    const bool all = category == kAllCategories;
    for (const Product& product : shop.products)
        if (all || product.category == category) visible.push_back(&product);
    return visible;
}

ShopState::ShopState(QObject* parent) : ScopedState(parent), _products(new ProductListModel(this)) {}

void ShopState::select(const QString& id) {
    if (_category == id) return;
    _category = id;
    // Refilled before the signal, so a handler of categoryChanged already finds the new products
    // in the list.
    _refill();
    emit categoryChanged();
}

bool ShopState::chipSelected(const QString& id, const QString& category) {
    return id == category;
}

void ShopState::_refill() {
    _products->setProducts(_shop ? visibleProducts(_shop->shop(), _category.toStdString())
                                 : std::vector<const Product*>());
}

QuickAddState::QuickAddState(QObject* parent)
    : ScopedState(parent), _confirmation(std::chrono::milliseconds(900)) {
    // added and label both read _confirmation, so its signal serves as the change signal of both.
    connect(&_confirmation, &Confirmation::shownChanged, this, &QuickAddState::addedChanged);
}

QString QuickAddState::label() const {
    return added() ? QString::fromUtf8("✓ Added") : QStringLiteral("+ Cart");
}

void QuickAddState::setSlug(const QString& slug) {
    if (_slug == slug) return;
    _slug = slug;
    _confirmation.clear();
    emit inputsChanged();
}

void QuickAddState::tap() {
    if (!_store) return;
    _store->addToCart(_slug.toStdString());
    _confirmation.show();
}

}  // namespace tk
