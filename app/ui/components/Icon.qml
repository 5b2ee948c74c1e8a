// SPDX-License-Identifier: MIT
import QtQuick
import TovoKesta

// A Material Design icon from the shipped icon font, by ligature name.
Text {
    property string name
    property real size: Theme.iconSize

    renderTypeQuality: Theme.textRenderQuality
    text: name
    textFormat: Text.PlainText
    font.family: Theme.iconFamily
    font.pixelSize: size
    color: Theme.ink
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
