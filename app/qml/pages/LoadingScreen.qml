// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// Shown while the catalogue and the stored state load.
Page {
    background: Rectangle { color: Theme.pageBackground }

    BusyIndicator {
        anchors.centerIn: parent
        running: true
        Material.accent: Theme.accent
    }
}
