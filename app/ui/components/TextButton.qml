// SPDX-License-Identifier: MIT
import QtQuick
import TovoKesta

// A button with a one-line label, the base of FilledButton and OutlinedButton: sized as the
// style's buttons, 40 high unless given a height, the label centred and drawn smaller to fit a
// narrow window before it is cut with an ellipsis.
ButtonBase {
    id: control

    property color labelColor
    // The frame: its fill, its line and the line while it shows keyboard focus.
    property alias fillColor: frame.color
    property alias lineColor: frame.lineColor
    property alias lineWidth: frame.lineWidth
    property alias focusColor: frame.focusColor
    property alias ringOutside: frame.ringOutside

    padding: 12
    horizontalPadding: 8
    font.pixelSize: Theme.buttonLabelSize
    font.weight: Theme.buttonLabelWeight
    font.capitalization: Font.MixedCase
    Accessible.name: SpokenTexts.spokenText(text)

    contentItem: Text {
        renderTypeQuality: Theme.textRenderQuality
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.labelColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Theme.buttonLabelMinimumSize
        elide: Text.ElideRight
    }
    background: ButtonFrame {
        id: frame
        control: control
        implicitWidth: 64
        implicitHeight: 40
    }
}
