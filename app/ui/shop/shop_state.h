// SPDX-License-Identifier: MIT
#pragma once
// The Shop tab's rules: which category chip is selected, the products the grid shows for a
// category (`ShopState`), and the quick-add button of a product tile (`QuickAddState`). The
// chips themselves are laid out by ChipRowListModel.
#include <string_view>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "core/catalog.h"
#include "ui/components/confirmation.h"
#include "ui/shell/scoped_state.h"
#include "ui/shop/product_list_model.h"

namespace tk {

// The selection id of the All chip. A category literally named "all" has the same id.
inline constexpr std::string_view kAllCategories = "all";

// The products the grid shows for the selection id `category`: every product for "all", else
// those whose category equals it exactly; in catalogue order.
std::vector<const Product*> visibleProducts(const Shop& shop, std::string_view category);

class ShopState : public ScopedState {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString category READ category WRITE select NOTIFY categoryChanged)
    Q_PROPERTY(tk::ProductListModel* products READ products CONSTANT)

public:
    explicit ShopState(QObject* parent = nullptr);

    QString category() const { return _category; }
    ProductListModel* products() const { return _products; }

    // Shows the products of the chip `id`; the selected chip again changes nothing.
    Q_INVOKABLE void select(const QString& id);
    // Whether the chip `id` shows as selected while `category` is chosen.
    Q_INVOKABLE static bool chipSelected(const QString& id, const QString& category);

signals:
    void categoryChanged();

private:
    void shopSet() override { _refill(); }
    void _refill();

    QString _category = QString::fromUtf8(kAllCategories);
    ProductListModel* _products;
};

// The quick-add button of a product tile: each tap puts one unit of `slug` into the cart and
// shows "✓ Added" for 900 ms.
class QuickAddState : public ScopedState {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY inputsChanged)
    Q_PROPERTY(bool added READ added NOTIFY addedChanged)
    Q_PROPERTY(QString label READ label NOTIFY addedChanged)

public:
    explicit QuickAddState(QObject* parent = nullptr);

    QString slug() const { return _slug; }
    // A new product drops the confirmation of the previous one.
    void setSlug(const QString& slug);
    bool added() const { return _confirmation.shown(); }
    QString label() const;

    // Adds one unit (without waiting for the cart's save) and shows the confirmation; does
    // nothing without a store.
    Q_INVOKABLE void tap();

signals:
    void inputsChanged();
    void addedChanged();

private:
    QString _slug;
    Confirmation _confirmation;
};

}  // namespace tk
