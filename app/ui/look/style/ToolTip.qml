// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import TovoKesta

// The style's tooltip: white text on dark grey, centred above what it names. It fades in and
// out, and goes on Escape or a press outside.
T.ToolTip {
    id: control

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - Theme.toolTipGap

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    margins: Theme.toolTipMargin
    padding: Theme.toolTipPadding
    horizontalPadding: Theme.toolTipHorizontalPadding
    font.pixelSize: Theme.toolTipTextSize
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
                 | T.Popup.CloseOnReleaseOutsideParent

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; easing.type: Easing.OutQuad; duration: Theme.toolTipFadeMs }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; easing.type: Easing.InQuad; duration: Theme.toolTipFadeMs }
    }

    contentItem: Text {
        text: control.text
        font: control.font
        wrapMode: Text.Wrap
        color: Theme.toolTipForeground
    }
    background: Rectangle {
        implicitHeight: Theme.toolTipHeight
        color: Theme.toolTipBackground
        opacity: Theme.toolTipOpacity
        radius: Theme.textButtonRadius
    }
}
