// SPDX-License-Identifier: MIT
#include "side_menu_view.h"

#include <gtest/gtest.h>
#include <QQuickWindow>

namespace tk::test {
namespace {
// Reads the side menu along two paths. The drawer is reached as a QObject child of a tab page, and
// its state comes from its properties. Its content is looked up by object name among the visible
// items below the root, where the contact link stands for the whole menu in shows and settled.
const QString kTier = QStringLiteral("menuTier");
const QString kMenuButton = QStringLiteral("menuButton");
const QString kContact = QStringLiteral("menuContact");
const QString kWeb = QStringLiteral("menuWeb");
const QString kEntryPrefix = QStringLiteral("menuEntry");
}  // namespace

QObject* SideMenuView::of(QQuickItem* page) {
    QObject* menu = page ? page->findChild<QObject*>("sideMenu") : nullptr;
    EXPECT_NE(menu, nullptr) << "no side menu on "
                             << (page ? page->objectName().toStdString() : "no page");
    return menu;
}

bool SideMenuView::isOpened(const QObject* menu) {
    return menu && menu->property("opened").toBool();
}

bool SideMenuView::isShown(const QObject* menu) {
    return menu && menu->property("visible").toBool();
}

bool SideMenuView::takesDrags(const QObject* menu) {
    return menu && menu->property("interactive").toBool();
}

qreal SideMenuView::position(const QObject* menu) {
    // -1 lies outside the drawer's range of 0 to 1, so a missing menu does not read as a closed
    // one.
    return menu ? menu->property("position").toReal() : -1;
}

QQuickItem* SideMenuView::menuButton() const {
    return item(kMenuButton);
}

QQuickItem* SideMenuView::menuButtonOf(QQuickItem* page) const {
    return itemIn(page, kMenuButton);
}

bool SideMenuView::isMenuButton(const QQuickItem* item) {
    return is(item, kMenuButton);
}

QQuickItem* SideMenuView::contactLink() const {
    return find(kContact);
}

QQuickItem* SideMenuView::webLink() const {
    return find(kWeb);
}

bool SideMenuView::isContactLink(const QQuickItem* item) {
    return is(item, kContact);
}

bool SideMenuView::isWebLink(const QQuickItem* item) {
    return is(item, kWeb);
}

bool SideMenuView::shows() const {
    return contactLink() != nullptr;
}

bool SideMenuView::settled() const {
    QQuickItem* contact = contactLink();
    // Maps the link's right edge to scene coordinates and expects it 12 short of the window's
    // width, give or take less than 1. In a window 400 wide, an edge at 388 gives 0 and is
    // settled; at 380 the difference is 8 and the menu is still moving.
    return contact && qAbs(contact->mapToScene(QPointF(contact->width(), 0)).x() + 12 -
                           contact->window()->width()) < 1;
}

QQuickItem* SideMenuView::entry(const QString& title) const {
    // The title is appended unchanged, so "Shop" looks for "menuEntryShop"; case and spaces must
    // match the object name.
    return find(kEntryPrefix + title);
}

bool SideMenuView::isEntry(const QQuickItem* item, const QString& title) {
    return is(item, kEntryPrefix + title);
}

bool SideMenuView::isSelected(const QQuickItem* entry) {
    return entry && entry->property("selected").toBool();
}

QQuickItem* SideMenuView::tier() const {
    return find(kTier);
}

qsizetype SideMenuView::madeMenus(QQuickItem* appRoot) {
    // Counts hidden tier items as well, which tier() would skip, since findChildren goes by
    // QObject parentage at any depth. `appRoot` must not be null.
    return appRoot->findChildren<QQuickItem*>(kTier).size();
}

}  // namespace tk::test
