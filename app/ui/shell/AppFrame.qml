// SPDX-License-Identifier: MIT
import QtQml
import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// The app past its loading screen: the error screen or the main frame, and the pages pushed
// over the main frame. While the state loads it shows nothing, and the root's loading screen
// shows through.
Item {
    id: frame

    required property TovoKestaAppState appState
    readonly property bool ready: appState.status === TovoKestaAppState.Ready

    // The colours of the controls the app's style leaves to the Material style (the bars, the
    // drawer, the scroll bars), set once for all of them.
    Material.theme: Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.pageBackground
    Material.foreground: Theme.bodyText

    // After every change of what shows, the keyboard focus is on a control that shows.
    FocusKeeper {
        window: frame.Window.window
    }

    StackView {
        id: pages
        objectName: "pages"
        anchors.fill: parent
        // A plain pane to assistive tools (a layered pane is announced before every page).
        readonly property int assistiveRole: Accessible.Pane

        initialItem: Loader {
            objectName: "home"
            sourceComponent: frame.ready ? shell
                           : frame.appState.status === TovoKestaAppState.Failed ? error : null
        }
    }

    // Pages pushed over the main frame. Alt+Left closes the top one, like its back control.
    Connections {
        target: Navigation
        enabled: frame.ready

        function onProductRequested(slug) { pages.push(productPage, { slug: slug }) }
        function onCheckoutRequested() { pages.push(checkoutPage) }
        function onBackRequested() {
            if (pages.depth > 1)
                pages.pop()
        }
    }
    Shortcut {
        sequences: [StandardKey.Back]
        enabled: frame.ready && pages.depth > 1
        onActivated: Navigation.back()
    }
    // Escape closes a page that allows it (the product page). Not the checkout: there it would
    // throw away the address typed so far.
    Shortcut {
        sequence: "Escape"
        enabled: frame.ready && pages.depth > 1 && pages.currentItem.closesOnEscape === true
        onActivated: Navigation.back()
    }

    Component {
        id: productPage
        ProductPage { objectName: "productPage" }
    }
    Component {
        id: checkoutPage
        CheckoutPage {}
    }
    Component {
        id: error
        ErrorScreen {
            message: frame.appState.errorMessage
            onRetry: frame.appState.retry()
        }
    }
    Component {
        id: shell
        Shell {}
    }
}
