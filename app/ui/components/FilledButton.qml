// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// The app's filled button: accent background, white label, radius-10 corners.
Button {
    id: control

    // The background while enabled.
    property color fill: Theme.filledButtonBackground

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
        color: Theme.filledButtonForeground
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
        color: control.enabled ? control.fill : Theme.line
        opacity: control.down ? 0.85 : 1
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.accentDeep
    }
}
