// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import TovoKesta

// An icon button of the bars and lists: the icon, and `hint` as its tooltip and its name. It is
// drawn as the style's tool buttons are, a ripple over a touch target, unless given a frame.
ButtonBase {
    id: control

    property string hint
    property string iconName
    property real iconSize: 24
    property color iconColor: Theme.ink

    padding: 6
    Accessible.name: hint
    ToolTip.text: hint
    ToolTip.visible: hovered || visualFocus
    ToolTip.delay: 500

    contentItem: Icon {
        name: control.iconName
        size: control.iconSize
        color: control.iconColor
    }
    background: Ripple {
        implicitWidth: control.Material.touchTarget
        implicitHeight: control.Material.touchTarget

        readonly property bool square: control.contentItem.width <= control.contentItem.height

        x: (parent.width - width) / 2
        y: (parent.height - height) / 2
        clip: !square
        width: square ? parent.height / 2 : parent.width
        height: square ? parent.height / 2 : parent.height
        pressed: control.pressed
        anchor: control
        active: control.enabled && (control.down || control.visualFocus || control.hovered)
        color: control.Material.rippleColor
    }
}
