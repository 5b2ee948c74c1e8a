// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import TovoKesta

// Text whose size in logical pixels need not be whole (9.5, 12.5). Fonts come only in whole
// pixel sizes, so the text is laid out at a whole multiple of the size and scaled back down.
// With `lineHeight` set, lines stand that many times the size apart.
Item {
    id: root

    property alias text: label.text
    property real size: Theme.bodySize
    property alias color: label.color
    property alias weight: label.font.weight
    property alias wrapMode: label.wrapMode
    property alias elide: label.elide
    property alias horizontalAlignment: label.horizontalAlignment
    // Times the size; 0 keeps the font's own line spacing.
    property real lineHeight: 0
    // The text as laid out, before it is scaled down.
    readonly property alias label: label

    readonly property int drawScale: TextScale.drawScale(size)

    implicitWidth: label.implicitWidth / drawScale
    implicitHeight: label.implicitHeight / drawScale

    Label {
        id: label
        objectName: "exactTextLabel"
        Accessible.ignored: true
        width: root.width * root.drawScale
        font.pixelSize: Math.round(root.size * root.drawScale)
        lineHeightMode: root.lineHeight > 0 ? Text.FixedHeight : Text.ProportionalHeight
        lineHeight: root.lineHeight > 0 ? root.lineHeight * root.size * root.drawScale : 1
        scale: 1 / root.drawScale
        transformOrigin: Item.TopLeft
    }
}
