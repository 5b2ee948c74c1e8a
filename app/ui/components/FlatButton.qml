// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import TovoKesta

// A dialog's text button, drawn as the style's flat buttons are: the label in the foreground
// colour over a ripple, with the style's insets and height; the focus ring while it shows
// keyboard focus.
ButtonBase {
    id: control

    topInset: 6
    bottomInset: 6
    padding: 12
    horizontalPadding: 8
    font.capitalization: Font.MixedCase
    Accessible.name: SpokenTexts.spokenText(text)

    contentItem: Text {
        renderTypeQuality: Theme.textRenderQuality
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.Material.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Item {
        implicitWidth: 64
        implicitHeight: control.Material.buttonHeight

        Ripple {
            clipRadius: 2
            width: parent.width
            height: parent.height
            pressed: control.pressed
            anchor: control
            active: control.enabled && (control.down || control.hovered)
            color: control.Material.rippleColor
        }
        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            radius: Theme.controlRadius
            visible: control.visualFocus
            color: "transparent"
            border.width: Theme.focusLineWidth
            border.color: Theme.focusRing
        }
    }
}
