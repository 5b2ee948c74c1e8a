// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T

// What every button of the app shares; each button adds only its look and its name. It is as
// large as its background or its content with the padding, whichever is larger. It takes the
// focus from Tab and from a click; Space (the template's own key), Return and Enter press it,
// and so does an assistive tool's press action.
T.Button {
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.onPressAction: clicked()
}
