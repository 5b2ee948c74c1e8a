// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import TovoKesta

// The frame of a pressable the app draws itself (a product tile, a destination of the bottom
// bar, the stepper's buttons) and of the style's list row (ItemDelegate), with every state of
// theirs drawn here. Its fill: the selected fill while `selected`; else `pressedFill` while
// pressed (cream unless set); else `restFill`. A `tinted` frame (under the pointer or the
// focus, as its owner tells) takes the hover tint over its rest fill, and the press tint while
// pressed. Its line is `lineWidth` wide in `lineColor`, the accent while selected; while the
// control shows keyboard focus it is 2 wide in the focus colour, or on a fill the ring cannot
// stand out from (`ringOutside`) the ring is drawn just outside the frame with a gap.
Rectangle {
    id: frame

    required property T.AbstractButton control
    property bool selected: false
    property bool tinted: false
    property color restFill: "transparent"
    property color pressedFill: Theme.pressedFill
    property color lineColor: "transparent"
    property real lineWidth: 0
    property color focusColor: Theme.focusRing
    property bool ringOutside: false
    readonly property bool ringOnFrame: control.visualFocus && !ringOutside

    radius: Theme.controlRadius
    color: selected ? Theme.selectedFill
         : tinted ? Qt.tint(restFill, control.down ? Theme.pressTint : Theme.hoverTint)
         : control.down ? pressedFill : restFill
    border.width: ringOnFrame ? Theme.focusLineWidth : lineWidth
    border.color: ringOnFrame ? focusColor : selected ? Theme.accent : lineColor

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
