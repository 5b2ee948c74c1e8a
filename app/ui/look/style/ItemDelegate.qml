// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import TovoKesta

// The style's list row (a row of the side menu, a delivery option); its page gives it its
// content and its name. Its variants, with every state drawn by its ButtonFrame:
// - plain (the default): no fill at rest, the row's cream while pressed;
// - outlined (`outlined`): a card in a 1-wide line, which keeps its fill while pressed.
// Checked, it has the selected fill and, outlined, an accent line; while it shows keyboard
// focus its line is the focus ring. It is as large as its background or its content with the
// padding, whichever is larger. Tab and a click give it the focus (its list may choose another
// policy); Space (the template's own key), Return and Enter press it, and so does an assistive
// tool's press action.
T.ItemDelegate {
    id: control

    property bool outlined: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.onPressAction: clicked()

    background: ButtonFrame {
        control: control
        selected: control.checked
        restFill: control.outlined ? Theme.cardBackground : "transparent"
        pressedFill: control.outlined ? Theme.cardBackground : Theme.pressedRowFill
        lineColor: control.outlined ? Theme.line : "transparent"
        lineWidth: control.outlined ? Theme.outlineWidth : 0
    }
}
