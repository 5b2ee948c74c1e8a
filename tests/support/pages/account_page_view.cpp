// SPDX-License-Identifier: MIT
#include "account_page_view.h"

namespace tk::test {
namespace {
// Reads the Account tab by object name: each method hands a name to a PageView lookup and, where a
// test needs a value, reads a QML property of the item found. Nothing is kept here between calls,
// so each call sees the page as it is then. A name that serves several methods, such as a button's
// lookup and its predicate, is one shared constant so that they cannot drift apart.
const QString kPage = QStringLiteral("accountPage");
const QString kResetButton = QStringLiteral("resetButton");
const QString kCancelReset = QStringLiteral("cancelReset");
const QString kConfirmation = QStringLiteral("confirmReset");
}  // namespace

QQuickItem* AccountPageView::page() const {
    return find(kPage);
}

QQuickItem* AccountPageView::awaitPage() const {
    return await(kPage);
}

QQuickItem* AccountPageView::list() const {
    return item("accountList");
}

QQuickItem* AccountPageView::madeList() const {
    return made("accountList");
}

QQuickItem* AccountPageView::nameField() const {
    return item("profileName");
}

QQuickItem* AccountPageView::nameInput() const {
    QQuickItem* field = nameField();
    return field ? textInputOf(field) : nullptr;
}

QQuickItem* AccountPageView::emailField() const {
    return item("profileEmail");
}

QString AccountPageView::tierName() const {
    QQuickItem* row = item("tierRow");
    return row ? row->property("value").toString() : QStringLiteral("<none>");
}

QString AccountPageView::points() const {
    QQuickItem* row = item("pointsRow");
    return row ? row->property("value").toString() : QStringLiteral("<none>");
}

QQuickItem* AccountPageView::saveProfile() const {
    return item("saveProfile");
}

QQuickItem* AccountPageView::noOrders() const {
    return find("noOrders");
}

QList<QQuickItem*> AccountPageView::shownOrderIds() const {
    return findItems(list(), [](QQuickItem* item) {
        // isVisible() is false under a hidden parent but stays true for an item merely scrolled
        // out of view.
        return item->isVisible() && item->objectName() == "orderId";
    });
}

QQuickItem* AccountPageView::firstOrderPoints() const {
    return item("orderPoints");
}

QString AccountPageView::orderIdOf(const QQuickItem* item) {
    // An item without the property gives an invalid QVariant, which reads as an empty string, just
    // as null does.
    return item ? item->property("orderId").toString() : QString();
}

QQuickItem* AccountPageView::resetButton(Shown when) const {
    return item(kResetButton, when);
}

bool AccountPageView::isResetButton(const QQuickItem* item) {
    return is(item, kResetButton);
}

QQuickItem* AccountPageView::demoDataPanel() const {
    return item("demoDataPanel");
}

QList<QObject*> AccountPageView::resetConfirmations(QQuickItem* appRoot) {
    // Follows QObject children at any depth, not visual ones, and asks for no QQuickItem, so a
    // dialog that is no item is found too.
    return appRoot->findChildren<QObject*>(kConfirmation);
}

bool AccountPageView::resetConfirmationOpened() const {
    const QObject* dialog = root()->findChild<QObject*>(kConfirmation);
    // Only the first confirmation found is asked; before one is made the answer is false.
    return dialog && dialog->property("opened").toBool();
}

QQuickItem* AccountPageView::cancelReset(Shown when) const {
    return item(kCancelReset, when);
}

bool AccountPageView::isCancelReset(const QQuickItem* item) {
    return is(item, kCancelReset);
}

QQuickItem* AccountPageView::confirmReset(Shown when) const {
    return item("confirmResetButton", when);
}

}  // namespace tk::test
