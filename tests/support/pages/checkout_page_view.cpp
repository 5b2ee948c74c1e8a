// SPDX-License-Identifier: MIT
#include "checkout_page_view.h"

namespace tk::test {
namespace {

// Reads and drives the checkout by object name. The two nameOf() overloads turn a Step or a Field
// into the name of its item, which the methods hand to the PageView lookups; the form's methods
// build on each other, from field() to input() to fill(). Only fill() changes the page, the rest
// look things up. Names needed in more than one method are shared constants.
const QString kOptionPrefix = QStringLiteral("shipOption_");
const QString kSuccessPanel = QStringLiteral("successPanel");
const QString kContinue = QStringLiteral("continueButton");
const QString kReview = QStringLiteral("reviewButton");
const QString kPlaceOrder = QStringLiteral("placeOrderButton");
const QString kViewInAccount = QStringLiteral("viewInAccount");

QString nameOf(CheckoutPageView::Step step) {
    switch (step) {
        case CheckoutPageView::Step::Address:
            return QStringLiteral("addressStep");
        case CheckoutPageView::Step::Delivery:
            return QStringLiteral("deliveryStep");
        case CheckoutPageView::Step::Review:
            return QStringLiteral("reviewStep");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // that checks enum switches can point out a new step without a name.
    return {};
}

QString nameOf(CheckoutPageView::Field field) {
    switch (field) {
        case CheckoutPageView::Field::Name:
            return QStringLiteral("nameField");
        case CheckoutPageView::Field::Email:
            return QStringLiteral("emailField");
        case CheckoutPageView::Field::City:
            return QStringLiteral("cityField");
        case CheckoutPageView::Field::Street:
            return QStringLiteral("streetField");
    }
    return {};
}

}  // namespace

QQuickItem* CheckoutPageView::page() const {
    return find("checkoutPage");
}

QQuickItem* CheckoutPageView::body() const {
    return item("checkoutBody");
}

QQuickItem* CheckoutPageView::stepPills() const {
    return find("stepPills");
}

QQuickItem* CheckoutPageView::step(Step step) const {
    return find(nameOf(step));
}

QQuickItem* CheckoutPageView::awaitStep(Step step) const {
    return await(nameOf(step));
}

QQuickItem* CheckoutPageView::field(Field field) const {
    return item(nameOf(field));
}

QQuickItem* CheckoutPageView::input(Field field) const {
    // `this->` is needed because the parameter `field` hides the method of the same name.
    QQuickItem* box = this->field(field);
    return box ? textInputOf(box) : nullptr;
}

QString CheckoutPageView::error(Field field) const {
    QQuickItem* box = this->field(field);
    // "<no field>" keeps a box that was not found apart from a field that shows no error, which
    // gives an empty string.
    return box ? errorOf(box) : QStringLiteral("<no field>");
}

void CheckoutPageView::fill(Field field, const QString& text) const {
    // The property is set in one go without key events, so handlers of single key presses do not
    // run. When the input is not found nothing is typed, and the caller gets no result to tell it
    // so.
    if (QQuickItem* typed = input(field)) typed->setProperty("text", text);
}

QQuickItem* CheckoutPageView::continueButton(Shown when) const {
    return item(kContinue, when);
}

QQuickItem* CheckoutPageView::reviewButton(Shown when) const {
    return item(kReview, when);
}

bool CheckoutPageView::isContinueButton(const QQuickItem* item) {
    return is(item, kContinue);
}

bool CheckoutPageView::isReviewButton(const QQuickItem* item) {
    return is(item, kReview);
}

QQuickItem* CheckoutPageView::optionList() const {
    return item("shipOptionList");
}

QQuickItem* CheckoutPageView::option(const QString& id, Shown when) const {
    // The id "standard" looks for the item "shipOption_standard".
    return item(kOptionPrefix + id, when);
}

QString CheckoutPageView::optionIdOf(const QQuickItem* item) {
    // The underscore in the prefix matters: it keeps the list itself, "shipOptionList", from
    // passing as an option.
    if (!item || !item->objectName().startsWith(kOptionPrefix)) return {};
    // Cuts the prefix's 11 characters, so "shipOption_standard" gives "standard".
    return item->objectName().mid(kOptionPrefix.size());
}

QQuickItem* CheckoutPageView::reviewAddress() const {
    return item("reviewAddress");
}

QQuickItem* CheckoutPageView::placeOrderButton(Shown when) const {
    return item(kPlaceOrder, when);
}

bool CheckoutPageView::isPlaceOrderButton(const QQuickItem* item) {
    return is(item, kPlaceOrder);
}

QQuickItem* CheckoutPageView::reviewsPlaceOrderButton() const {
    // The search starts at the review's panel and tests the name alone, so a button that is hidden
    // or scrolled away still counts.
    return findItem(step(Step::Review),
                    [](QQuickItem* item) { return item->objectName() == kPlaceOrder; });
}

QQuickItem* CheckoutPageView::placeRefusal() const {
    return find("placeRefusal");
}

QQuickItem* CheckoutPageView::successPanel() const {
    return find(kSuccessPanel);
}

QQuickItem* CheckoutPageView::awaitSuccessPanel() const {
    return await(kSuccessPanel);
}

bool CheckoutPageView::isSuccessPanel(const QQuickItem* item) {
    return is(item, kSuccessPanel);
}

QQuickItem* CheckoutPageView::placedMessage() const {
    return item("placedMessage");
}

QQuickItem* CheckoutPageView::placedPoints() const {
    return item("placedPoints");
}

QQuickItem* CheckoutPageView::viewInAccount(Shown when) const {
    return item(kViewInAccount, when);
}

bool CheckoutPageView::isViewInAccount(const QQuickItem* item) {
    return is(item, kViewInAccount);
}

QQuickItem* CheckoutPageView::keepShopping() const {
    return item("keepShopping");
}

QQuickItem* CheckoutPageView::emptyCase() const {
    // The item exists even while there are things to check out, so a non-null result does not mean
    // that the empty case shows; test its visibility for that.
    return made("checkoutEmpty");
}

}  // namespace tk::test
