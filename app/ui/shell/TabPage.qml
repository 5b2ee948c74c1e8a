// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import TovoKesta

// A tab page of the main frame: the top bar with the page title and the menu button, and
// the side menu as the drawer from the end edge. The page's content goes inside.
Page {
    id: page

    property string pageTitle
    // A modal dialog of the page is open.
    property bool dialogOpen: false
    // Dimmed under the open side menu or a dialog: assistive tools skip the page and read
    // what covers it.
    readonly property bool coveredForAssistiveTools: menu.opened || dialogOpen

    Accessible.name: pageTitle
    // A pane of the frame (a Page would be read as one tab of a tab list).
    readonly property int assistiveRole: Accessible.Pane
    background: Rectangle { color: Theme.pageBackground }
    header: TkAppBar {
        title: page.pageTitle

        MenuButton {
            id: menuButton
            onOpenRequested: fromKeyboard => menu.openFrom(fromKeyboard)
        }
    }

    TovoMenu {
        id: menu
        objectName: "sideMenu"
        pageShown: page.visible
        // Closed over the page it opened on, the focus goes back to the menu button as the
        // drawer starts to hide, so that nothing else is read first; a tab chosen in the menu
        // has the focus on its own page.
        onAboutToHide: if (page.visible) KeyboardFocus.give(menuButton)
        onClosed: if (page.visible) KeyboardFocus.give(menuButton)
    }
}
