// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// The top bar's menu action: the "menu" icon in ink with the tooltip "Menu". Pressing it asks
// the page to open its side menu.
ToolButton {
    id: control

    // `fromKeyboard`: the press came from the keyboard (the button shows keyboard focus).
    signal openRequested(bool fromKeyboard)

    objectName: "menuButton"
    focusPolicy: Qt.StrongFocus
    Accessible.name: "Menu"
    ToolTip.text: "Menu"
    ToolTip.visible: hovered || visualFocus
    ToolTip.delay: 500
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.onPressAction: clicked()
    onClicked: openRequested(visualFocus)

    contentItem: Icon {
        name: "menu"
        color: Theme.ink
    }
}
