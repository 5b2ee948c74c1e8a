// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls.Material.impl
import TovoKesta

// Shown while the catalogue and the stored state load: only a circular progress indicator in
// the accent colour, centred, on the page background that the root draws. It is the Material
// style's own indicator, at the Material control's size, without the control around it: the
// first frame shows this screen and needs none of the Controls modules.
Item {
    id: screen

    BusyIndicatorImpl {
        id: indicator
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        width: 48
        height: 48
        color: Theme.accent
        running: parent.visible
    }

    // "Loading" as a status message: a screen reader says a notification when it shows, with
    // the focus wherever it is. It shows once the window is active, so that it comes after the
    // screen reader has taken up the window (the loading screen is the app's first frame), and
    // again each time the loading screen comes back.
    Item {
        objectName: "loadingStatus"
        anchors.fill: indicator
        visible: screen.Window.active
        Accessible.role: Accessible.Notification
        Accessible.name: "Loading"
    }
}
