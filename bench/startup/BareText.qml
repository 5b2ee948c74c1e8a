// SPDX-License-Identifier: MIT
import QtQuick

Text {
    x: 40
    y: 40
    text: "TovoKesta"
    font.pixelSize: 32
}
