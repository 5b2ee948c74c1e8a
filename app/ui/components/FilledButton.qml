// SPDX-License-Identifier: MIT
import QtQuick
import TovoKesta

// The app's filled button: a white label on the accent, dimmed while pressed, the line colour
// while disabled.
TextButton {
    // The fill while enabled.
    property color fill: Theme.filledButtonBackground

    labelColor: Theme.filledButtonForeground
    hoverEnabled: true
    fillColor: !enabled ? Theme.line
             : hovered && !down ? Qt.tint(fill, Theme.hoverShade) : fill
    ringOutside: true
    background.opacity: down ? 0.85 : 1
}
