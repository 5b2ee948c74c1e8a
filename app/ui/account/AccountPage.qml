// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TovoKesta

// The Account tab: the local profile, the loyalty figures, the order history (newest first)
// and the reset of all local data behind a confirmation.
TabPage {
    id: page

    pageTitle: "Account"
    dialogOpen: confirmReset.item !== null && confirmReset.item.opened
    // Read as drawn: the list below makes its footer (the reset section) before its first
    // order card, and its items are read as the page's own.
    readonly property bool assistiveOrderByPosition: true

    AccountState {
        id: account
    }

    // A section heading inside a panel.
    component Heading: Label {
        font.pixelSize: Theme.panelTitleSize
        font.weight: Font.Black
    }

    // A label above a profile input.
    component FieldLabel: ExactText {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Layout.topMargin: Theme.tinyGap
        color: Theme.ink
        size: Theme.fieldLabelSize
        weight: Font.ExtraBold
    }

    // One placed order of the history.
    component OrderCard: Panel {
        id: card

        required property string orderId
        required property string totalText
        required property string metaText
        required property var lines
        required property string pointsText
        required property string spokenName
        required property string spokenDescription

        // Read as one item of the history (a Pane on its own would be a filler), and a stop of
        // the tab chain; where the focus goes on this page (list.homeIndex).
        readonly property int assistiveRole: Accessible.ListItem
        required property int index
        readonly property bool focusHome: index === list.homeIndex
        focusPolicy: Qt.TabFocus
        // Tab and Shift+Tab go on to the card beside in the history, made first when the list
        // has not made it yet; past either end, on to the page around the list.
        Keys.onTabPressed: event => event.accepted = list.focusCard(index + 1)
        Keys.onBacktabPressed: event => event.accepted = list.focusCard(index - 1)
        Accessible.name: spokenName
        Accessible.description: spokenDescription

        contentItem: ColumnLayout {
            spacing: Theme.tinyGap
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.largeGap
                Label {
                    objectName: "orderId"
                    Layout.fillWidth: true
                    text: card.orderId
                    font.weight: Font.Black
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Label {
                    text: card.totalText
                    font.weight: Font.Black
                }
            }
            ExactText {
                objectName: "orderMeta"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Layout.fillWidth: true
                text: card.metaText
                color: Theme.muted
                size: Theme.noteSize
                wrapMode: Text.Wrap
            }
            Repeater {
                model: card.lines

                Label {
                    required property string modelData

                    Layout.fillWidth: true
                    text: modelData
                    Accessible.name: SpokenTexts.spokenText(text)
                    font.pixelSize: Theme.detailSize
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Theme.detailSize * 1.35
                    wrapMode: Text.Wrap
                }
            }
            ExactText {
                objectName: "orderPoints"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Layout.fillWidth: true
                text: card.pointsText
                color: Theme.success
                size: Theme.noteSize
                weight: Font.ExtraBold
                wrapMode: Text.Wrap
            }
        }
    }

    ListView {
        id: list
        objectName: "accountList"
        anchors.fill: parent
        topMargin: Theme.pageMargin
        bottomMargin: Theme.pageMargin
        spacing: Theme.largeGap
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: PageScrollBar {}
        model: account.orders

        // The list follows the keyboard focus: the newest order after "View in account", each
        // control that Tab reaches.
        FocusInView { flickable: list }

        // Gives the focus to the card of `index`, made first when the list has not made it
        // (it lies beyond what the list keeps made around the view); false when there is none.
        function focusCard(index: int): bool {
            if (index < 0 || index >= count)
                return false
            if (!itemAtIndex(index)) {
                positionViewAtIndex(index, ListView.Contain)
                forceLayout()
            }
            const card = itemAtIndex(index)
            if (card)
                KeyboardFocus.give(card)
            return card !== null
        }

        // The order card where the focus goes on this page: the newest while the top of the
        // history shows, else the first card that begins in view, so that coming back to a
        // scrolled history keeps its place.
        readonly property int homeIndex: {
            for (const probe of [contentY + 1, contentY + spacing + 1]) {
                const at = indexAt(width / 2, probe)
                if (at < 0)
                    continue
                const card = itemAtIndex(at)
                return card && card.y < contentY && at + 1 < count ? at + 1 : at
            }
            return 0
        }

        header: ColumnLayout {
            x: 16
            width: list.width - 32
            spacing: Theme.largeGap
            Panel {
                objectName: "profilePanel"
                Layout.fillWidth: true

                contentItem: ColumnLayout {
                    spacing: Theme.smallGap
                    Heading { text: "Profile" }
                    DemoNote {
                        Layout.fillWidth: true
                        text: "Lives only on this device — there is no account server."
                    }
                    FieldLabel { text: "Name" }
                    TextInputField {
                        objectName: "profileName"
                        Layout.fillWidth: true
                        hint: "Tovo Example"
                        accessibleName: "Name"
                        text: account.name
                        onTextChanged: account.name = text
                    }
                    FieldLabel { text: "Email" }
                    TextInputField {
                        objectName: "profileEmail"
                        Layout.fillWidth: true
                        hint: "tovo@example.com"
                        accessibleName: "Email"
                        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText
                                          | Qt.ImhNoAutoUppercase
                        text: account.email
                        onTextChanged: account.email = text
                    }
                    Button {
                        highlighted: true
                        id: saveButton
                        objectName: "saveProfile"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Theme.actionHeight
                        Layout.topMargin: Theme.gap
                        text: account.saveText
                        // Green while it confirms a save.
                        palette.button: account.saved ? Theme.success : Theme.accent
                        onClicked: account.save()
                    }
                }
            }

            Panel {
                objectName: "loyaltyPanel"
                Layout.fillWidth: true

                contentItem: ColumnLayout {
                    spacing: Theme.gap
                    Heading { text: "Loyalty" }
                    SummaryRow {
                        objectName: "tierRow"
                        Layout.fillWidth: true
                        label: "Tier"
                        value: account.tierName
                    }
                    SummaryRow {
                        objectName: "pointsRow"
                        Layout.fillWidth: true
                        label: "Points"
                        value: account.pointsText
                    }
                    Button {
                        Layout.fillWidth: true
                        Layout.preferredHeight: Theme.compactActionHeight
                        Layout.topMargin: Theme.tinyGap
                        text: "Open loyalty card →"
                        onClicked: TabNotifier.index = TabNotifier.Loyalty
                    }
                }
            }

            Heading {
                Layout.topMargin: Theme.tinyGap
                text: "Order history"
            }
            Item { implicitHeight: 0 }  // the list's spacing before the first card
        }

        delegate: OrderCard {
            id: orderCard
            x: 16
            width: list.width - 32
            // In the tab chain as on screen: the cards in the history's order, however the list
            // makes them (a new order's card is made after the others), and the reset section
            // below them (the list makes its footer before its cards).
            Component.onCompleted: KeyboardFocus.placeInListOrder(orderCard, list.footerItem)
        }

        footer: ColumnLayout {
            x: 16
            width: list.width - 32
            spacing: Theme.largeGap
            Item { implicitHeight: 0 }  // the list's spacing after the last card

            Panel {
                objectName: "noOrders"
                Layout.fillWidth: true
                visible: account.orders.count === 0
                padding: 0

                contentItem: EmptyState {
                    emoji: "📦"
                    title: "No orders yet"
                    message: "Place a demo order and it will show up here."
                    interactive: false
                    action: Component {
                        Button {
                            highlighted: true
                            text: "Go shopping"
                            onClicked: TabNotifier.index = TabNotifier.Shop
                        }
                    }
                }
            }

            Panel {
                objectName: "demoDataPanel"
                Layout.fillWidth: true

                contentItem: ColumnLayout {
                    spacing: Theme.smallGap
                    Heading { text: "Demo data" }
                    DemoNote {
                        Layout.fillWidth: true
                        text: "Wipe cart, orders, profile and points from this device."
                    }
                    Button {
                        id: resetButton
                        objectName: "resetButton"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Theme.compactActionHeight
                        Layout.topMargin: Theme.tinyGap
                        text: "Reset demo data"
                        destructive: true
                        onClicked: confirmReset.open(resetButton)
                    }
                }
            }
        }
    }

    // Asks before wiping; only "Reset" answers yes. Escape, a tap outside and "Cancel" leave
    // everything as it was. Made when first asked for, and then kept.
    Loader {
        id: confirmReset
        anchors.fill: parent
        active: false
        sourceComponent: resetDialog

        // The control that opened the dialog, where the focus returns once it closes.
        property Item opener: null

        function open(from: Item) {
            opener = from
            active = true
            item.open()
        }
    }

    Component {
        id: resetDialog
        Dialog {
            objectName: "confirmReset"

            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            width: Math.min(440, parent.width - 48)
            modal: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            title: "Reset demo data?"
            // "Cancel" has the focus from the start of the opening, so nothing beneath the
            // dialog is read first; once closed, the focus is back on the button that opened it.
            onAboutToShow: KeyboardFocus.give(cancelButton)
            onClosed: KeyboardFocus.give(confirmReset.opener)
            onAccepted: account.reset()

            // The content item itself, so that the dialog gives it its width (a text sized from
            // its parent's width would size that parent in turn).
            contentItem: Label {
                text: "This wipes the cart, order history, profile and loyalty points from this device. The web shop keeps its own copy."
                font.pixelSize: Theme.bodySize
                lineHeightMode: Text.FixedHeight
                lineHeight: Theme.bodySize * 1.3
                wrapMode: Text.Wrap
            }

            // The buttons on the right, on the dialog's own fill.
            footer: DialogButtonBox {
                alignment: Qt.AlignRight
                background: null

                Button {
                    id: cancelButton
                    flat: true
                    objectName: "cancelReset"
                    text: "Cancel"
                    DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                }
                Button {
                    flat: true
                    objectName: "confirmResetButton"
                    text: "Reset"
                    destructive: true
                    DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                }
            }
        }
    }
}
