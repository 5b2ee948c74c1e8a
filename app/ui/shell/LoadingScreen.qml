// SPDX-License-Identifier: MIT
import QtQuick
import TovoKesta

// Shown while the catalogue and the stored state load: only a circular progress indicator in
// the accent colour, 48 across, centred, on the page background that the root draws. It is a
// plain Qt Quick item: the first frame shows this screen and needs none of the Controls modules.
Item {
    id: screen

    BusyArc {
        id: indicator
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        width: Theme.touchTarget
        height: Theme.touchTarget
        color: Theme.accent
        running: parent.visible

        NumberAnimation on elapsed {
            running: indicator.running
            from: 0
            to: indicator.period
            duration: indicator.period
            loops: Animation.Infinite
        }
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
