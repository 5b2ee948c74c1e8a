// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import TovoKesta

// A button's frame: the fill inside the control corners and a line that, while the button
// shows keyboard focus, is 2 wide in the focus colour (`lineWidth` 0: no line until then).
Rectangle {
    required property T.AbstractButton control
    property color lineColor: "transparent"
    property real lineWidth: 0
    property color focusColor: Theme.accent

    radius: Theme.controlRadius
    color: "transparent"
    border.width: control.visualFocus ? Theme.focusLineWidth : lineWidth
    border.color: control.visualFocus ? focusColor : lineColor
}
