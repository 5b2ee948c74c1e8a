// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import TovoKesta

// The top bar's menu action: the "menu" icon in ink with the tooltip "Menu". Pressing it asks
// the page to open its side menu.
Button {
    // `fromKeyboard`: the press came from the keyboard (the button shows keyboard focus).
    signal openRequested(bool fromKeyboard)

    objectName: "menuButton"
    flat: true
    display: AbstractButton.IconOnly
    text: "Menu"
    icon.name: "menu"
    onClicked: openRequested(visualFocus)
}
