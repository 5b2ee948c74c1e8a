// SPDX-License-Identifier: MIT
#pragma once
// The Cart tab's rules: CartState gives the page its lines (a CartLineListModel that follows
// the store in place), the summary texts (money_text.h) and the quantity intents of each line.
#include <cstdint>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "core/catalog.h"
#include "ui/cart/cart_line_list_model.h"
#include "ui/shell/scoped_state.h"

namespace tk {

// The quantity one step up or down from `qty`, without leaving the int64 range.
std::int64_t steppedQty(std::int64_t qty, int step);

class CartState : public ScopedState {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(tk::CartLineListModel* lines READ lines CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY totalsChanged)
    Q_PROPERTY(bool showsDiscount READ showsDiscount NOTIFY totalsChanged)
    Q_PROPERTY(QString discountLabel READ discountLabel NOTIFY totalsChanged)
    Q_PROPERTY(QString discountText READ discountText NOTIFY totalsChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY totalsChanged)

public:
    explicit CartState(QObject* parent = nullptr);

    CartLineListModel* lines() { return &_lines; }
    bool empty() const { return _lines.rowCount() == 0; }
    QString subtotalText() const { return _subtotalText; }
    bool showsDiscount() const { return _showsDiscount; }
    QString discountLabel() const { return _discountLabel; }
    QString discountText() const { return _discountText; }
    QString totalText() const { return _totalText; }

    // The line's stepper: one more, one less (1 less than 1 removes the line).
    Q_INVOKABLE void increase(const QString& slug);
    Q_INVOKABLE void decrease(const QString& slug);
    // "Remove": the line goes whatever its quantity.
    Q_INVOKABLE void remove(const QString& slug);

signals:
    void emptyChanged();
    void totalsChanged();

private:
    void storeSet() override { _refresh(); }
    void shopSet() override { _refresh(); }
    void storeAnnounced() override { _refresh(); }
    void _refresh();
    void _step(const QString& slug, int step);

    CartLineListModel _lines;
    QString _subtotalText, _discountLabel, _discountText, _totalText;
    bool _showsDiscount = false;
};

}  // namespace tk
