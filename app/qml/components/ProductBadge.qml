import QtQuick
import TovoKesta

// A small tag with the product's badge text, coloured by the badge.
Rectangle {
    id: tag

    property string badge

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    radius: 6
    color: Widgets.badgeBackground(badge)

    Text {
        id: label
        objectName: "badgeLabel"
        anchors.centerIn: parent
        text: Widgets.upperCase(tag.badge)
        color: Widgets.badgeColor(tag.badge)
        font.pixelSize: 10
        font.weight: Font.Black
        lineHeight: 1.4
    }
}
