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

    // Whether the drawer answers edge drags; how far it is open (0 closed, 1 open).
    static bool takesDrags(const QObject* menu);
    static qreal position(const QObject* menu);

    // The menu button of the page on show; the one of `page`.
    QQuickItem* menuButton() const;
    QQuickItem* menuButtonOf(QQuickItem* page) const;
    static bool isMenuButton(const QQuickItem* item);
    // The contact and web links when the menu shows; null otherwise.
    QQuickItem* contactLink() const;
    QQuickItem* webLink() const;
    static bool isContactLink(const QQuickItem* item);
    static bool isWebLink(const QQuickItem* item);
    // Whether the menu shows, and whether it is done sliding in (its content at the window's
    // right edge).
    bool shows() const;
    bool settled() const;
    // The entry titled `title` ("Shop") when it shows; null otherwise.
    QQuickItem* entry(const QString& title) const;
    static bool isEntry(const QQuickItem* item, const QString& title);
    static bool isSelected(const QQuickItem* entry);
    // The tier line when it shows; null otherwise.
    QQuickItem* tier() const;
    // How many menus have had their content made, below `appRoot`.
    static qsizetype madeMenus(QQuickItem* appRoot);
};

}  // namespace tk::test
