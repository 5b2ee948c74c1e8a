// SPDX-License-Identifier: MIT
import QtQuick
import TovoKesta

// A horizontal hairline in `line`, taking the divider's space.
Item {
    implicitHeight: Theme.dividerSpace

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: Theme.dividerThickness
        color: Theme.dividerColor
    }
}
