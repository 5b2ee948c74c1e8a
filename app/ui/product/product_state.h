// SPDX-License-Identifier: MIT
#pragma once
// The product page's rules: the product of a slug (or none: "Not found"), its related
// products, the chosen quantity and the add-to-cart button with its one-second confirmation.
#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "ui/components/confirmation.h"
#include "ui/shell/scoped_state.h"

namespace tk {

class ProductState : public ScopedState {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY productChanged)
    // The product and what is shown from it; `product` is empty when not found.
    Q_PROPERTY(bool found READ found NOTIFY productChanged)
    Q_PROPERTY(tk::ProductView product READ product NOTIFY productChanged)
    Q_PROPERTY(QString title READ title NOTIFY productChanged)
    Q_PROPERTY(QString blurb READ blurb NOTIFY productChanged)
    Q_PROPERTY(bool hasBlurb READ hasBlurb NOTIFY productChanged)
    // Up to three other products of the same category, as ProductViews.
    Q_PROPERTY(QVariantList related READ related NOTIFY productChanged)
    Q_PROPERTY(bool hasRelated READ hasRelated NOTIFY productChanged)
    Q_PROPERTY(QString relatedHeading READ relatedHeading NOTIFY productChanged)
    Q_PROPERTY(int qty READ qty WRITE setQty NOTIFY qtyChanged)
    // The stepper's quantity text and which of its buttons are enabled (minimum 1).
    Q_PROPERTY(QString qtyText READ qtyText NOTIFY qtyChanged)
    Q_PROPERTY(bool minusEnabled READ minusEnabled NOTIFY qtyChanged)
    Q_PROPERTY(bool plusEnabled READ plusEnabled NOTIFY qtyChanged)
    Q_PROPERTY(bool added READ added NOTIFY addedChanged)
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY addedChanged)
    // The stepper's and its buttons' accessible names, for the product shown.
    Q_PROPERTY(QString quantityName READ quantityName NOTIFY productChanged)
    Q_PROPERTY(QString decreaseName READ decreaseName NOTIFY productChanged)
    Q_PROPERTY(QString increaseName READ increaseName NOTIFY productChanged)

public:
    static constexpr int kMinQty = 1;

    explicit ProductState(QObject* parent = nullptr);

    QString slug() const { return _slug; }
    void setSlug(const QString& slug);

    bool found() const { return _current() != nullptr; }
    ProductView product() const;
    QString title() const;
    QString blurb() const;
    bool hasBlurb() const { return !blurb().isEmpty(); }
    QVariantList related() const;
    bool hasRelated() const { return !related().isEmpty(); }
    QString relatedHeading() const;
    int qty() const { return _qty; }
    // Keeps the quantity between 1 and the stepper's highest.
    void setQty(int qty);
    QString qtyText() const { return QString::number(_qty); }
    bool minusEnabled() const;
    bool plusEnabled() const;
    // The stepper's buttons: one less, one more.
    Q_INVOKABLE void decrease() { setQty(_qty - 1); }
    Q_INVOKABLE void increase() { setQty(_qty + 1); }
    bool added() const { return _confirmation.shown(); }
    QString addLabel() const;
    QString quantityName() const;
    QString decreaseName() const;
    QString increaseName() const;

    // Adds `qty` units to what the cart holds (without waiting for the save) and shows
    // "✓ Added to cart" for a second. Does nothing when the product is not found.
    Q_INVOKABLE void addToCart();

signals:
    void productChanged();
    void qtyChanged();
    void addedChanged();

private:
    void shopSet() override { _lookUp(); }
    void _lookUp();
    // The product while its catalogue is still there.
    const Product* _current() const;

    QString _slug;
    const Product* _product = nullptr;  // in _shop's catalogue, which lives for the whole run
    int _qty = kMinQty;
    Confirmation _confirmation;
};

}  // namespace tk
