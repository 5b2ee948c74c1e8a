// SPDX-License-Identifier: MIT
#pragma once
// Navigation: how any screen, QML or C++, asks for a page to be pushed over the main frame or
// for the top page to close. The root handles the requests on its page stack.
#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace tk {

class Navigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Pushes the product page of `slug`.
    Q_INVOKABLE void openProduct(const QString& slug) { emit productRequested(slug); }
    // Pushes the checkout page.
    Q_INVOKABLE void openCheckout() { emit checkoutRequested(); }
    // Closes the page on top of the stack; the main frame itself never closes.
    Q_INVOKABLE void back() { emit backRequested(); }

signals:
    void productRequested(const QString& slug);
    void checkoutRequested();
    void backRequested();
};

}  // namespace tk
