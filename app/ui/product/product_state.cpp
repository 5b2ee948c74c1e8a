// SPDX-License-Identifier: MIT
#include "ui/product/product_state.h"

#include <algorithm>
#include <chrono>

#include "texts/control_text.h"
#include "ui/components/stepper_rules.h"

namespace tk {

// Resolves a slug to a catalogue product and derives the page's texts, related list and cart
// action from it. A new slug or a newly set shop runs the lookup, which stores the pointer and
// emits productChanged; the getters then compute their values on demand through _current().
// Quantity is separate state and survives a change of product.
ProductState::ProductState(QObject* parent)
    : ScopedState(parent), _confirmation(std::chrono::seconds(1)) {
    connect(&_confirmation, &Confirmation::shownChanged, this, &ProductState::addedChanged);
}

void ProductState::setSlug(const QString& slug) {
    if (_slug == slug) return;
    _slug = slug;
    _lookUp();
}

// _product points into the catalogue the shop view holds, so it counts only while the QPointer
// _shop is non-null.
const Product* ProductState::_current() const {
    return _shop ? _product : nullptr;
}

void ProductState::_lookUp() {
    _product = _shop ? _shop->shop().bySlug(_slug.toStdString()) : nullptr;
    emit productChanged();
}

ProductView ProductState::product() const {
    const Product* product = _current();
    return product ? ProductView(*product) : ProductView();
}

QString ProductState::title() const {
    const Product* product = _current();
    return product ? QString::fromStdString(product->name) : QStringLiteral("Not found");
}

QString ProductState::blurb() const {
    const Product* product = _current();
    return product ? QString::fromStdString(product->blurb) : QString();
}

QVariantList ProductState::related() const {
    const Product* product = _current();
    QVariantList list;
    if (!product) return list;
    // Each entry is a ProductView with its own copy of the product, not a pointer into the
    // catalogue.
    for (const Product* other : _shop->shop().related(*product))
        list.append(QVariant::fromValue(ProductView(*other)));
    return list;
}

QString ProductState::relatedHeading() const {
    const Product* product = _current();
    return product ? QStringLiteral("More from ") + QString::fromStdString(product->category)
                   : QString();
}

void ProductState::setQty(int qty) {
    // Clamping comes before the comparison, so decrease() at 1 asks for 0, gets 1 again and emits
    // nothing.
    qty = std::clamp(qty, kMinQty, int(kStepperMax));
    if (_qty == qty) return;
    _qty = qty;
    emit qtyChanged();
}

bool ProductState::minusEnabled() const { return stepperMinusEnabled(_qty, kMinQty); }

bool ProductState::plusEnabled() const { return stepperPlusEnabled(_qty); }

QString ProductState::addLabel() const {
    return added() ? QString::fromUtf8("✓ Added to cart") : QString::fromUtf8("Add to cart 🛒");
}

// The tk:: prefix is needed: inside the class the plain name finds this member, which hides the
// free function. Without a product the name passed is empty.
QString ProductState::quantityName() const { return tk::quantityName(product().name()); }

QString ProductState::decreaseName() const { return tk::decreaseName(product().name()); }

QString ProductState::increaseName() const { return tk::increaseName(product().name()); }

void ProductState::addToCart() {
    const Product* product = _current();
    if (!product || !_store) return;
    // The chosen quantity is left as it is, so a second press adds the same number again.
    _store->addToCart(product->slug, _qty);
    _confirmation.show();
}

}  // namespace tk
