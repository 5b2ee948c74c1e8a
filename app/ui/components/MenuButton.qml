// SPDX-License-Identifier: MIT
import QtQuick
import TovoKesta

// The top bar's menu action: the "menu" icon in ink with the tooltip "Menu". Pressing it asks
// the page to open its side menu.
IconButton {
    // `fromKeyboard`: the press came from the keyboard (the button shows keyboard focus).
    signal openRequested(bool fromKeyboard)

    objectName: "menuButton"
    hint: "Menu"
    iconName: "menu"
    onClicked: openRequested(visualFocus)
}
