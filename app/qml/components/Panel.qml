import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// The app's card: a white box with a line border and radius-14 corners around its
// contentItem, inside `padding` (16 unless set).
Control {
    padding: 16

    background: Rectangle {
        color: Theme.cardBackground
        radius: Theme.cardRadius
        border.color: Theme.cardBorder
        border.width: Theme.cardBorderWidth
    }
}
