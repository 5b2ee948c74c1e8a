// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TovoKesta

// The side menu of the four tab pages: a white drawer from the end edge with the tabs as a
// list, the member's tier and points, the contact address and the web version. Its content is
// built when the drawer first starts to show (from the menu button or an edge drag) and kept
// from then on, so the four pages' closed menus cost next to nothing.
Drawer {
    id: drawer

    // Whether the page that holds this drawer shows: edge drags reach only the shown page's.
    property bool pageShown: true
    // Whether the last opening came from the keyboard.
    property bool _openedFromKeyboard: false
    // Set for good when the drawer first starts to show.
    property bool _built: false

    // What assistive tools call the drawer.
    readonly property string assistiveName: "Menu"

    edge: Qt.RightEdge
    width: Theme.menuWidth
    height: parent ? parent.height : 0
    interactive: pageShown
    focus: true
    // The selected entry takes the focus as the drawer starts to show, so that keys typed while
    // it slides in reach the menu, and nothing beneath it is read first; its focus ring shows
    // only when the drawer was opened from the keyboard, not by mouse or an edge drag. The
    // entry may still hold the focus from the last opening, so the focus leaves it first and
    // comes back with this opening's reason.
    onAboutToShow: {
        _built = true
        const entry = content.item ? content.item.selectedEntry() : null
        if (!entry)
            return
        contentItem.forceActiveFocus()
        entry.forceActiveFocus(_openedFromKeyboard ? Qt.TabFocusReason : Qt.PopupFocusReason)
    }
    onClosed: _openedFromKeyboard = false

    // Opens the drawer from the menu button.
    function openFrom(fromKeyboard: bool) {
        _openedFromKeyboard = fromKeyboard
        open()
    }

    background: Rectangle { color: Theme.white }

    // One row of the menu: an icon in accentDeep, a bold title and an optional muted subtitle.
    component MenuEntry: ItemDelegate {
        id: entry

        property string iconName
        property string title
        property string subtitle
        property bool selected: false
        property bool compact: false

        Layout.fillWidth: true
        implicitHeight: compact ? 56 : 48
        leftPadding: Theme.pageMargin
        rightPadding: Theme.pageMargin
        // A menu item to assistive tools (the row's own role, a list item, would come back
        // otherwise).
        readonly property int assistiveRole: Accessible.MenuItem
        // Down and Up move between the entries, as in a menu; so do Tab and Shift+Tab.
        Keys.onDownPressed: KeyboardFocus.give(nextItemInFocusChain(true))
        Keys.onUpPressed: KeyboardFocus.give(nextItemInFocusChain(false))
        Accessible.name: title
        Accessible.description: subtitle

        contentItem: RowLayout {
            spacing: Theme.pageMargin
            Icon {
                name: entry.iconName
                color: Theme.accentDeep
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    objectName: "menuEntryTitle"
                    Accessible.ignored: true
                    Layout.fillWidth: true
                    text: entry.title
                    font.pixelSize: Theme.bodySize
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Label {
                    objectName: "menuEntrySubtitle"
                    Accessible.ignored: true
                    Layout.fillWidth: true
                    visible: entry.subtitle !== ""
                    text: entry.subtitle
                    color: Theme.muted
                    font.pixelSize: Theme.captionSize
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }

    // A short heading in the menu.
    component SectionLabel: Label {
        Layout.leftMargin: Theme.pageMargin
        Layout.topMargin: Theme.gap
        Layout.bottomMargin: Theme.tinyGap
        color: Theme.muted
        font.pixelSize: Theme.smallSize
        font.weight: Font.Black
        font.letterSpacing: 0.8
    }

    // Chooses tab `index` and closes the drawer; the page stays in its place in the frame.
    function _showTab(index) {
        TabNotifier.index = index
        drawer.close()
    }

    Loader {
        id: content

        anchors.fill: parent
        active: drawer._built
        sourceComponent: menuContent
    }

    Component {
        id: menuContent

        Flickable {
            // The entry of the shown tab, once built.
            function selectedEntry(): Item {
                // Built now if the list has not laid out its entries yet.
                entryList.forceLayout()
                return entryList.itemAtIndex(entryList.currentIndex)
            }

            contentHeight: column.implicitHeight + 2 * column.y
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar { Accessible.name: "Scroll the menu" }

            MenuState {
                id: menuState
            }

            ColumnLayout {
                id: column

                x: 12
                y: 12
                width: parent.width - 2 * x
                spacing: 0

                Row {
                    objectName: "menuWordmark"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: Wordmark.text
                    Layout.leftMargin: Theme.pageMargin
                    Layout.topMargin: Theme.gap
                    Layout.bottomMargin: Theme.largeGap
                    spacing: Theme.smallGap
                    Emoji {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "🛒"
                        size: Theme.titleSize
                    }
                    Label {
                        Accessible.ignored: true
                        anchors.verticalCenter: parent.verticalCenter
                        text: Wordmark.markup(Theme.accent)
                        textFormat: Text.StyledText
                        font.pixelSize: Theme.titleSize
                        font.weight: Font.Black
                        font.letterSpacing: -0.5
                    }
                }

                ListView {
                    id: entryList
                    objectName: "menuEntries"
                    Layout.fillWidth: true
                    Layout.preferredHeight: contentHeight
                    interactive: false
                    keyNavigationEnabled: false
                    currentIndex: TabNotifier.index
                    model: TabNotifier.tabs
                    delegate: MenuEntry {
                        required property int index
                        required title
                        required iconName
                        required selected

                        width: ListView.view.width
                        objectName: "menuEntry" + title
                        checked: selected
                        onClicked: drawer._showTab(index)
                    }
                }

                Divider { Layout.fillWidth: true; Layout.topMargin: Theme.gap; Layout.bottomMargin: Theme.gap }

                SectionLabel { text: "TOVO CLUB" }

                MenuEntry {
                    objectName: "menuTier"
                    compact: true
                    iconName: "workspace_premium"
                    title: menuState.tierTitle
                    subtitle: menuState.tierSubtitle
                    onClicked: drawer._showTab(TabNotifier.Loyalty)
                }

                Divider { Layout.fillWidth: true; Layout.topMargin: Theme.gap; Layout.bottomMargin: Theme.gap }

                MenuEntry {
                    objectName: "menuContact"
                    compact: true
                    iconName: "mail_outline"
                    title: "Contact"
                    subtitle: menuState.contactAddress
                    onClicked: menuState.openContact()
                }
                MenuEntry {
                    objectName: "menuWeb"
                    compact: true
                    iconName: "open_in_new"
                    title: "Open the web version"
                    subtitle: menuState.webSubtitle
                    onClicked: menuState.openWebVersion()
                }

                Label {
                    objectName: "menuNote"
                    Layout.fillWidth: true
                    Layout.margins: Theme.pageMargin
                    text: "TovoKesta is a portfolio demo store. Mock products, mock orders, no payments — everything stays on this device."
                    color: Theme.muted
                    font.pixelSize: Theme.captionSize
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 1.4 * font.pixelSize
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
