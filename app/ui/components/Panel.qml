// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TovoKesta

// The app's card: a white box with a line border and radius-14 corners around its
// contentItem, inside `padding` (16 unless set). It spans the full width it is given, in a
// layout or under any parent, unless a width is set. A panel that takes the keyboard focus
// (a whole card read as one item) shows the focus ring while it shows keyboard focus.
Control {
    id: panel

    width: parent ? parent.width : implicitWidth
    Layout.fillWidth: true
    padding: Theme.pageMargin
    background: Rectangle {
        color: Theme.cardBackground
        radius: Theme.cardRadius
        border.color: panel.visualFocus ? Theme.focusRing : Theme.cardBorder
        border.width: panel.visualFocus ? Theme.focusLineWidth : Theme.cardBorderWidth
    }
}
