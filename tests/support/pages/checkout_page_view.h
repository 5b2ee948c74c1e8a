// SPDX-License-Identifier: MIT
#pragma once
// The checkout pushed over the main frame: the step pills, the address form, the delivery
// options, the review, the success panel once the order is placed, and the empty case.
#include "page_view.h"

namespace tk::test {

class CheckoutPageView : public PageView {
public:
    enum class Step { Address, Delivery, Review };
    enum class Field { Name, Email, City, Street };

    explicit CheckoutPageView(QQuickItem* root) : PageView(root, "the checkout") {}

    // The page when it shows; null otherwise.
    QQuickItem* page() const;
    // The scrolled body that holds the steps.
    QQuickItem* body() const;
    // The step pills when they show (the empty case has none); null otherwise.
    QQuickItem* stepPills() const;

    // The step's panel when it shows; null otherwise.
    QQuickItem* step(Step step) const;
    QQuickItem* awaitStep(Step step) const;

    // The address form's field boxes, their inputs, and the error a field shows ("" when none).
    QQuickItem* field(Field field) const;
    QQuickItem* input(Field field) const;
    QString error(Field field) const;
    // Sets the text of the field's input, as typing it whole would.
    void fill(Field field, const QString& text) const;
    // The address step's button to the delivery step, and the delivery step's to the review.
    QQuickItem* continueButton(Shown when = Shown::Now) const;
    QQuickItem* reviewButton(Shown when = Shown::Now) const;
    static bool isContinueButton(const QQuickItem* item);
    static bool isReviewButton(const QQuickItem* item);

    // The delivery options' list, and the tile of the option `id` ("standard").
    QQuickItem* optionList() const;
    QQuickItem* option(const QString& id, Shown when = Shown::Now) const;
    // The option id of `item` when it is an option tile; empty otherwise.
    static QString optionIdOf(const QQuickItem* item);

    QQuickItem* reviewAddress() const;
    QQuickItem* placeOrderButton(Shown when = Shown::Now) const;
    static bool isPlaceOrderButton(const QQuickItem* item);
    // The review step's place button, in view or not; null when the review does not show.
    QQuickItem* reviewsPlaceOrderButton() const;
    // Why the order could not be placed, under the place button; null while it shows none.
    QQuickItem* placeRefusal() const;

    // The success panel when it shows; null otherwise.
    QQuickItem* successPanel() const;
    QQuickItem* awaitSuccessPanel() const;
    static bool isSuccessPanel(const QQuickItem* item);
    QQuickItem* placedMessage() const;
    QQuickItem* placedPoints() const;
    QQuickItem* viewInAccount(Shown when = Shown::Now) const;
    static bool isViewInAccount(const QQuickItem* item);
    QQuickItem* keepShopping() const;

    // The empty case, made with the page and shown only when there is nothing to check out.
    QQuickItem* emptyCase() const;
};

}  // namespace tk::test
