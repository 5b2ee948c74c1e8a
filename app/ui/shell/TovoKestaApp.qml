// SPDX-License-Identifier: MIT
import QtQml
import QtQuick
import TovoKesta

// The root: loads the catalogue and the stored state and shows the loading screen until the
// app frame shows the error screen or the main frame. Once loaded, ShopScope hands the store
// and the shop to every page of the frame, pushed pages included.
// The first frame is the loading screen alone, made of Qt Quick items only. The app frame, and
// with it the controls and every other screen and page, is made once that frame is drawn.
Item {
    id: app

    // The smallest size the app lays out fully; the engine hands it to the host's window.
    readonly property int minimumWidth: WindowSize.minimumWidth
    readonly property int minimumHeight: WindowSize.minimumHeight

    TovoKestaAppState {
        id: appState
        window: app.Window.window
    }

    Binding {
        target: ShopScope
        property: "store"
        value: appState.store
        when: appState.status === TovoKestaAppState.Ready
    }
    Binding {
        target: ShopScope
        property: "shop"
        value: appState.shop
        when: appState.status === TovoKestaAppState.Ready
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground

        Behavior on color { ColorAnimation { duration: Theme.colourAnimationMs } }
    }

    LoadingScreen {
        objectName: "loadingScreen"
        anchors.fill: parent
        visible: appState.status === TovoKestaAppState.Loading || frame.status !== Loader.Ready
    }

    Loader {
        id: frame
        anchors.fill: parent
    }
    Connections {
        target: appState
        function onFrameDrawnChanged() {
            if (appState.frameDrawn && frame.status === Loader.Null)
                frame.setSource(Qt.resolvedUrl("AppFrame.qml"), { appState: appState })
        }
    }
}
