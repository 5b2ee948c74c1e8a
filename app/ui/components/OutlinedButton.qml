// SPDX-License-Identifier: MIT
import QtQuick
import TovoKesta

// The app's outlined button: an accentDeep label inside a 1-wide line, cream while pressed.
TextButton {
    labelColor: Theme.outlinedButtonForeground
    fillColor: down ? Theme.cream : "transparent"
    lineColor: Theme.outlinedButtonBorder
    lineWidth: 1
}
