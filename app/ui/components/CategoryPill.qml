// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import TovoKesta

// A category name, drawn in capitals, on one line.
Label {
    property string category

    Accessible.ignored: true
    text: category
    color: Theme.muted
    font.pixelSize: Theme.tinySize
    font.weight: Font.ExtraBold
    font.capitalization: Font.AllUppercase
    font.letterSpacing: 0.4
    elide: Text.ElideRight
    maximumLineCount: 1
}
