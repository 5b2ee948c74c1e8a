// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TovoKesta

// The main frame: the four tab pages, all kept alive, in the order of the tab table
// (TabNotifier.tabs), and the bottom navigation bar. The tab selector decides which page shows.
Page {
    background: Rectangle { color: Theme.pageBackground }

    StackLayout {
        objectName: "tabPages"
        anchors.fill: parent
        currentIndex: TabNotifier.index

        ShopPage { objectName: "shopPage" }
        CartPage { objectName: "cartPage" }
        AccountPage { objectName: "accountPage" }
        LoyaltyPage { objectName: "loyaltyPage" }
    }

    footer: NavigationBar {
        objectName: "navigationBar"
        cartBadgeText: ShopScope.cartBadgeText
        cartBadgeVisible: ShopScope.cartBadgeVisible
        cartBadgeDescription: ShopScope.cartBadgeDescription
    }
}
