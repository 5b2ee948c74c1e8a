// SPDX-License-Identifier: MIT
#pragma once
// The side menu of each tab page: the drawer, the button in the page's bar that opens it, its
// entries and the tier line. The drawer's content is made when it first opens.
#include "page_view.h"

namespace tk::test {

class SideMenuView : public PageView {
public:
    explicit SideMenuView(QQuickItem* root) : PageView(root, "the side menu") {}

    // The drawer of the tab page `page`.
    static QObject* of(QQuickItem* page);
    // Whether the drawer is fully open; shown at all.
    static bool isOpened(const QObject* menu);
    static bool isShown(const QObject* menu);

    // The menu button of the page on show.
    QQuickItem* menuButton() const;
    // The entry titled `title` ("Shop") when it shows; null otherwise.
    QQuickItem* entry(const QString& title) const;
    // The tier line when it shows; null otherwise.
    QQuickItem* tier() const;
    // How many menus have had their content made, below `appRoot`.
    static qsizetype madeMenus(QQuickItem* appRoot);
};

}  // namespace tk::test
