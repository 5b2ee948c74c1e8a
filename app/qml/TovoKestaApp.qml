// SPDX-License-Identifier: MIT
import QtQml
import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// The root: applies the theme, loads the catalogue and the stored state, and shows the
// loading screen, the error screen or the main frame. Once loaded, ShopScope hands the store
// and the shop to every page of the page stack, pushed pages included.
Item {
    id: app

    readonly property bool ready: appState.status === TovoKestaAppState.Ready

    Material.theme: Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.pageBackground
    Material.foreground: Theme.bodyText

    TovoKestaAppState {
        id: appState
        window: app.Window.window
    }

    Binding {
        target: ShopScope
        property: "store"
        value: appState.store
        when: app.ready
    }
    Binding {
        target: ShopScope
        property: "shop"
        value: appState.shop
        when: app.ready
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground

        Behavior on color { ColorAnimation { duration: Theme.colourAnimationMs } }
    }

    StackView {
        id: pages
        objectName: "pages"
        anchors.fill: parent

        initialItem: Loader {
            objectName: "home"
            sourceComponent: appState.status === TovoKestaAppState.Ready ? shell
                           : appState.status === TovoKestaAppState.Failed ? error : loading
        }
    }

    // Pages pushed over the main frame. Alt+Left closes the top one, like its back control.
    Connections {
        target: Navigation
        enabled: app.ready

        function onProductRequested(slug) { pages.push(productPage, { slug: slug }) }
        function onCheckoutRequested() { pages.push(checkoutPage) }
        function onBackRequested() {
            if (pages.depth > 1)
                pages.pop()
        }
    }
    Shortcut {
        sequences: [StandardKey.Back]
        enabled: app.ready && pages.depth > 1
        onActivated: Navigation.back()
    }

    Component {
        id: productPage
        ProductPage {}
    }
    Component {
        id: checkoutPage
        CheckoutPage {}
    }
    Component {
        id: loading
        LoadingScreen {}
    }
    Component {
        id: error
        ErrorScreen {
            message: appState.errorMessage
            onRetry: appState.retry()
        }
    }
    Component {
        id: shell
        Shell {}
    }
}
