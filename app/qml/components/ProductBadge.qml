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

        // Text 9.5 high on lines 1.4 × that.
        readonly property real size: 9.5

        objectName: "badgeLabel"
        anchors.centerIn: parent
        text: Widgets.upperCase(tag.badge)
        color: Widgets.badgeColor(tag.badge)
        font.pointSize: Widgets.pointSize(size)
        font.weight: Font.Black
        lineHeightMode: Text.FixedHeight
        lineHeight: 1.4 * size
    }
}
