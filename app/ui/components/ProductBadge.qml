// SPDX-License-Identifier: MIT
import QtQuick
import TovoKesta

// A small tag with the product's badge text, coloured by the badge's kind: 9.5 high on lines
// 1.4 × that, inside 7 / 2 of spacing.
Rectangle {
    id: tag

    property string badge
    readonly property color ink: Theme.badgeColour(Badges.kindOf(badge))

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    radius: Theme.tagRadius
    color: Qt.rgba(ink.r, ink.g, ink.b, Theme.badgeFillAlpha)

    ExactText {
        id: label
        objectName: "badgeLabel"
        anchors.centerIn: parent
        text: tag.badge
        label.font.capitalization: Font.AllUppercase
        color: tag.ink
        size: Theme.badgeSize
        weight: Font.Black
        lineHeight: 1.4
    }
}
