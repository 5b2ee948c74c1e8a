// SPDX-License-Identifier: MIT
import QtQuick
import TovoKesta

// A colour emoji picture.
Text {
    property real size: Theme.emojiBarSize

    textFormat: Text.PlainText
    font.family: Theme.emojiFamily
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
