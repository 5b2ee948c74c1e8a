// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import TovoKesta

// Shown while the catalogue and the stored state load: only the style's circular progress
// indicator in the accent colour, 48 across, centred, on the page background that the root
// draws.
Item {
    BusyIndicator {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        width: Theme.touchTarget
        height: Theme.touchTarget
        padding: 0
        running: parent.visible

        Accessible.role: Accessible.Indicator
        Accessible.name: "Loading"
    }
}
