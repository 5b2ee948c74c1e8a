// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls.Material.impl
import TovoKesta

// Shown while the catalogue and the stored state load: only a circular progress indicator in
// the accent colour, centred, on the page background that the root draws. It is the Material
// style's own indicator, at the Material control's size, without the control around it: the
// first frame shows this screen and needs none of the Controls modules.
Item {
    BusyIndicatorImpl {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        width: 48
        height: 48
        color: Theme.accent
        running: parent.visible

        Accessible.role: Accessible.Indicator
        Accessible.name: "Loading"
    }
}
