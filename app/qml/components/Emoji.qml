// SPDX-License-Identifier: MIT
import QtQuick
import TovoKesta

// A colour emoji picture.
Text {
    property real size: 20

    font.family: Theme.emojiFamily
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
