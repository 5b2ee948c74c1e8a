// SPDX-License-Identifier: MIT
#include "side_menu_view.h"

#include <gtest/gtest.h>

namespace tk::test {
namespace {
const QString kTier = QStringLiteral("menuTier");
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

QQuickItem* SideMenuView::menuButton() const {
    return item("menuButton");
}

QQuickItem* SideMenuView::entry(const QString& title) const {
    return find("menuEntry" + title);
}

QQuickItem* SideMenuView::tier() const {
    return find(kTier);
}

qsizetype SideMenuView::madeMenus(QQuickItem* appRoot) {
    return appRoot->findChildren<QQuickItem*>(kTier).size();
}

}  // namespace tk::test
