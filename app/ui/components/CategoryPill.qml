// SPDX-License-Identifier: MIT
import QtQuick
import TovoKesta

// A category name, drawn in capitals, on one line.
Text {
    property string category

    renderTypeQuality: Theme.textRenderQuality
    text: category
    textFormat: Text.PlainText
    color: Theme.muted
    font.pixelSize: Theme.tinySize
    font.weight: Font.ExtraBold
    font.capitalization: Font.AllUppercase
    font.letterSpacing: 0.4
    elide: Text.ElideRight
    maximumLineCount: 1
}
