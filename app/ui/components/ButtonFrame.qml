// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import TovoKesta

// A button's frame: the fill inside the control corners and a line that, while the button
// shows keyboard focus, is 2 wide in the focus colour (`lineWidth` 0: no line until then). On a
// fill the ring cannot stand out from (`ringOutside`), the ring is drawn just outside the
// frame instead, with a gap of what lies around the button between them.
Rectangle {
    id: frame

    required property T.AbstractButton control
    property color lineColor: "transparent"
    property real lineWidth: 0
    property color focusColor: Theme.focusRing
    property bool ringOutside: false
    readonly property bool ringOnFrame: control.visualFocus && !ringOutside

    radius: Theme.controlRadius
    color: "transparent"
    border.width: ringOnFrame ? Theme.focusLineWidth : lineWidth
    border.color: ringOnFrame ? focusColor : lineColor

    Rectangle {
        objectName: "outsideFocusRing"
        readonly property real offset: Theme.focusLineWidth + Theme.focusRingGap

        x: -offset
        y: -offset
        width: frame.width + 2 * offset
        height: frame.height + 2 * offset
        radius: frame.radius + offset
        visible: frame.ringOutside && frame.control.visualFocus
        color: "transparent"
        border.width: Theme.focusLineWidth
        border.color: frame.focusColor
    }
}
