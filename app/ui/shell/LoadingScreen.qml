// SPDX-License-Identifier: MIT
import QtQuick
import TovoKesta

// Shown while the catalogue and the stored state load: only a circular progress indicator in
// the accent colour, 48 across, centred, on the page background that the root draws. It is a
// plain Qt Quick item: the first frame shows this screen and needs none of the Controls modules.
Item {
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

        Accessible.role: Accessible.Indicator
        Accessible.name: "Loading"
    }
}
