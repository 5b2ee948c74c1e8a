// SPDX-License-Identifier: MIT
import QtQml
import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// The root: applies the theme, loads the catalogue and the stored state, and shows the
// loading screen, the error screen or the main frame. Once loaded, ShopScope hands the store
// and the shop to every page of the page stack, pushed pages included.
// Screens and pages are loaded by address, not named as types, so that creating the root
// compiles only the loading screen: the first frame does not wait for the rest of the app.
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
            id: home
            objectName: "home"
        }
    }

    function showHome() {
        switch (appState.status) {
        case TovoKestaAppState.Ready:
            home.setSource(Qt.resolvedUrl("pages/Shell.qml"))
            break
        case TovoKestaAppState.Failed:
            home.setSource(Qt.resolvedUrl("pages/ErrorScreen.qml"), { appState: appState })
            break
        default:
            home.setSource(Qt.resolvedUrl("pages/LoadingScreen.qml"))
        }
    }
    Component.onCompleted: showHome()
    Connections {
        target: appState
        function onStatusChanged() { app.showHome() }
    }

    // Pages pushed over the main frame. Alt+Left closes the top one, like its back control.
    Connections {
        target: Navigation
        enabled: app.ready

        function onProductRequested(slug) {
            pages.push(Qt.resolvedUrl("pages/ProductPage.qml"), { slug: slug })
        }
        function onCheckoutRequested() { pages.push(Qt.resolvedUrl("pages/CheckoutPage.qml")) }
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
}
