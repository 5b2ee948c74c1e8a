// SPDX-License-Identifier: MIT
import QtQuick
import TovoKesta

// A category name, upper-cased, on one line.
Text {
    property string category

    renderTypeQuality: Theme.textRenderQuality
    text: Widgets.upperCase(category)
    textFormat: Text.PlainText
    color: Theme.muted
    font.pixelSize: 10
    font.weight: Font.ExtraBold
    font.letterSpacing: 0.4
    elide: Text.ElideRight
    maximumLineCount: 1
}
