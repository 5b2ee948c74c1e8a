// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// The app's outlined button: accentDeep label, a 1-wide line border, radius-10 corners.
Button {
    id: control

    font.pixelSize: Theme.buttonLabelSize
    font.weight: Theme.buttonLabelWeight
    font.capitalization: Font.MixedCase
    // The fill takes the button's whole height: a height given to the button is the drawn one.
    topInset: 0
    bottomInset: 0
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.onPressAction: clicked()

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: Theme.outlinedButtonForeground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // A label too long for a narrow window is drawn smaller before it is cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Theme.buttonLabelMinimumSize
        elide: Text.ElideRight
    }
    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: Theme.buttonRadius
        color: control.down ? Theme.cream : "transparent"
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? Theme.accent : Theme.outlinedButtonBorder
    }
}
