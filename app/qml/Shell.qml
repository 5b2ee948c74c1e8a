import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import TovoKesta

// The main frame: the four tab pages, all kept alive, and the bottom navigation bar. The tab
// selector decides which page shows.
Page {
    background: Rectangle { color: Theme.pageBackground }

    StackLayout {
        objectName: "tabPages"
        anchors.fill: parent
        currentIndex: TabNotifier.index

        ComingSoonPage { pageTitle: "Shop" }
        ComingSoonPage { pageTitle: "Cart" }
        ComingSoonPage { pageTitle: "Account" }
        ComingSoonPage { pageTitle: "Loyalty" }
    }

    footer: NavigationBar {
        objectName: "navigationBar"
        cartCount: ShopScope.store ? ShopScope.store.cartCount : 0
    }
}
