// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import TovoKesta

// One line of a totals summary: the width less a fixed gap is split in two halves; the label
// fills the left one, the value starts right after the gap and wraps within the right one.
Item {
    id: row

    property string label
    property string value
    property bool emphasis: false
    property color valueColor: Theme.ink

    readonly property real gap: 12
    readonly property real half: Math.max(0, (width - gap) / 2)

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)
    // A stop of the tab chain, read as one text with its amount ("Total, €141.55"): a screen
    // reader speaks what has the focus, and the amounts are what the customer must hear.
    activeFocusOnTab: true
    Accessible.role: Accessible.StaticText
    Accessible.name: SpokenTexts.summaryRowSpokenName(label, value)
    Accessible.focusable: true

    // The focus ring, around the row with a little room.
    Rectangle {
        objectName: "summaryFocusRing"
        x: -4
        y: -3
        width: row.width + 8
        height: row.height + 6
        radius: Theme.tagRadius
        visible: row.activeFocus && KeyboardFocus.keyboardInput
        color: "transparent"
        border.width: Theme.focusLineWidth
        border.color: Theme.focusRing
    }

    Label {
        id: labelText
        objectName: "summaryLabel"
        width: row.half
        text: row.label
        color: row.emphasis ? Theme.ink : Theme.muted
        font.pixelSize: row.emphasis ? 16 : 14
        font.weight: row.emphasis ? Font.Black : Font.DemiBold
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
    Label {
        id: valueText
        objectName: "summaryValue"
        x: row.half + row.gap
        width: Math.min(implicitWidth, row.half)
        text: row.value
        color: row.valueColor
        font.pixelSize: row.emphasis ? 17 : 14
        font.weight: Font.Black
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
}
