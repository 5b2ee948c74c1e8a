// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TovoKesta

// The checkout, pushed over the main frame by the cart page: address, delivery and review
// steps over the order summary, then the success panel once the order is placed.
Page {
    id: page
    objectName: "checkoutPage"
    Accessible.name: "Checkout"
    // A pane over the frame (a Page would be read as one tab of a tab list).
    readonly property int assistiveRole: Accessible.Pane

    // Switches the main frame to `tab`, then closes the checkout.
    function leaveTo(tab: int) {
        TabNotifier.index = tab
        Navigation.back()
    }

    CheckoutState {
        id: checkout
        // The success panel takes the focus, so the order number is heard first.
        onPlacedChanged: if (placed) KeyboardFocus.give(successPanel)
        // A refused address: the first field in error takes the focus, heard with its error.
        onAddressRefused: field => stepPanel.item.focusField(field)
    }

    background: Rectangle { color: Theme.pageBackground }
    header: PushedPageBar {
        title: "Checkout"
        // The empty case keeps the toolkit's plain title style.
        titleSize: checkout.empty ? Theme.titleSize : Theme.sectionTitleSize
        titleWeight: checkout.empty ? Font.Normal : Font.Black
    }

    // One labelled input of the address form.
    component AddressField: ColumnLayout {
        id: addressField

        required property string label
        property alias text: fieldInput.text
        property alias hint: fieldInput.hint
        property alias errorText: fieldInput.errorText
        // A field that can show an error keeps the room for it.
        property alias keepsErrorRoom: fieldInput.keepsErrorRoom
        // Automatic correction stays off in every field of the form.
        property int keyboard: Qt.ImhNone
        readonly property alias input: fieldInput

        Layout.fillWidth: true
        spacing: Theme.smallGap
        ExactText {
            text: addressField.label
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: Theme.ink
            size: Theme.fieldLabelSize
            weight: Font.ExtraBold
        }
        TextInputField {
            id: fieldInput
            Layout.fillWidth: true
            accessibleName: addressField.label
            inputMethodHints: addressField.keyboard | Qt.ImhNoPredictiveText
        }
    }

    // A step's pair of buttons, or the review's one share and two shares.
    component StepButtons: RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: Theme.gap
        spacing: Theme.mediumGap
    }

    EmptyState {
        objectName: "checkoutEmpty"
        anchors.fill: parent
        visible: checkout.empty
        emoji: "🤷"
        title: "Nothing to check out"
        message: "Your cart is empty — the till stays quiet."
        action: Component {
            Button {
                highlighted: true
                text: "Back to shop"
                onClicked: page.leaveTo(TabNotifier.Shop)
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "checkoutBody"
        anchors.fill: parent
        visible: !checkout.empty
        contentWidth: width
        contentHeight: body.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: PageScrollBar {}

        // The page follows the keyboard focus, so each control that Tab reaches shows.
        FocusInView { flickable: scroller }

        ColumnLayout {
            id: body
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: Theme.largeGap
            RowLayout {
                objectName: "stepPills"
                Layout.fillWidth: true
                visible: !checkout.placed
                spacing: Theme.gap
                Repeater {
                    model: checkout.pills

                    Rectangle {
                        required property var modelData

                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: Theme.stepPillHeight
                        radius: height / 2
                        color: Theme.stepPillFill(modelData.place)
                        border.width: Theme.outlineWidth
                        border.color: Theme.stepPillBorder(modelData.place)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.spokenName

                        ExactText {
                            // The room inside the pill, 10 on each side.
                            readonly property real room: parent.width - 20

                            anchors.centerIn: parent
                            text: parent.modelData.text
                            color: Theme.stepPillText(parent.modelData.place)
                            size: Theme.noteSize
                            weight: Font.Black
                            // Scaled down to fit when too long; never wrapped or cut.
                            scale: TextScale.fitScale(implicitWidth, room)
                        }
                    }
                }
            }

            Loader {
                id: stepPanel
                objectName: "stepPanel"
                Layout.fillWidth: true
                active: !checkout.placed
                visible: active
                sourceComponent: checkout.step === 1 ? addressStep
                               : checkout.step === 2 ? deliveryStep : reviewStep
                // Each step starts at the top of the page, with the keyboard on its first control.
                onLoaded: {
                    scroller.contentY = 0
                    item.takeFocus()
                }
            }

            OrderSummaryPanel {
                objectName: "orderSummary"
                Layout.fillWidth: true
                visible: !checkout.placed
                summary: checkout.summary
                heading: "Order summary"
                spacing: Theme.gap
            }

            Panel {
                id: successPanel
                objectName: "successPanel"
                // Heard once, whole, when it takes the focus.
                Accessible.name: checkout.placedSpokenName
                Layout.fillWidth: true
                visible: checkout.placed
                // A stop of the tab chain, and where the focus goes once the order is placed; not
                // while the checkout closes ("View in account", "Keep shopping", Back), when the
                // focus goes on to the tab that shows beneath, heard once.
                focusPolicy: Qt.TabFocus
                readonly property bool focusHome: checkout.placed
                                                  && page.StackView.status !== StackView.Deactivating

                contentItem: ColumnLayout {
                    spacing: Theme.mediumGap
                    Emoji {
                        Layout.alignment: Qt.AlignHCenter
                        text: "🎉"
                        size: Theme.emojiHeroSize
                    }
                    Label {
                        Accessible.ignored: true
                        Layout.alignment: Qt.AlignHCenter
                        text: "Order placed!"
                        font.pixelSize: Theme.titleSize
                        font.weight: Font.Black
                    }
                    Label {
                        objectName: "placedMessage"
                        Accessible.ignored: true
                        Layout.fillWidth: true
                        text: checkout.placedMessage
                        color: Theme.muted
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: pointsChip.implicitWidth + 28
                        implicitHeight: pointsChip.implicitHeight + 12
                        radius: height / 2
                        color: Theme.cream

                        Label {
                            id: pointsChip
                            objectName: "placedPoints"
                            Accessible.ignored: true
                            anchors.centerIn: parent
                            text: checkout.placedPointsText
                            color: Theme.accentDeep
                            font.weight: Font.Black
                        }
                    }
                    Button {
                        highlighted: true
                        id: viewInAccount
                        objectName: "viewInAccount"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Theme.actionHeight
                        Layout.topMargin: Theme.smallGap
                        text: "View in account"
                        onClicked: page.leaveTo(TabNotifier.Account)
                    }
                    Button {
                        objectName: "keepShopping"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Theme.actionHeight
                        text: "Keep shopping"
                        onClicked: page.leaveTo(TabNotifier.Shop)
                    }
                }
            }
        }
    }

    Component {
        id: addressStep

        Panel {
            objectName: "addressStep"
            // A named group: its heading is heard as the focus enters it.
            readonly property int assistiveRole: Accessible.Grouping
            Accessible.name: "Shipping address"

            function takeFocus() { KeyboardFocus.give(nameField.input.input) }
            // `field` as CheckoutState names it: "name", "city" or "street".
            function focusField(field: string) {
                const fields = { name: nameField, city: cityField, street: streetField }
                if (fields[field])
                    KeyboardFocus.give(fields[field].input.input)
            }

            contentItem: ColumnLayout {
                spacing: Theme.mediumGap
                SectionHeading { text: "Shipping address" }
                DemoNote {
                    Layout.fillWidth: true
                    text: "Demo form — feel free to invent everything."
                }
                AddressField {
                    id: nameField
                    objectName: "nameField"
                    keepsErrorRoom: true
                    label: "Full name"
                    hint: "Tovo Example"
                    text: checkout.name
                    errorText: checkout.nameError
                    onTextChanged: checkout.name = text
                }
                AddressField {
                    objectName: "emailField"
                    label: "Email (for the fake receipt)"
                    hint: "tovo@example.com"
                    text: checkout.email
                    keyboard: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    onTextChanged: checkout.email = text
                }
                AddressField {
                    id: cityField
                    objectName: "cityField"
                    keepsErrorRoom: true
                    label: "City"
                    hint: "Tampere"
                    text: checkout.city
                    errorText: checkout.cityError
                    onTextChanged: checkout.city = text
                }
                AddressField {
                    id: streetField
                    objectName: "streetField"
                    keepsErrorRoom: true
                    label: "Street & house"
                    hint: "Harbour Lane 7"
                    text: checkout.street
                    errorText: checkout.streetError
                    onTextChanged: checkout.street = text
                }
                Connections {
                    target: streetField.input.input
                    function onAccepted() { continueButton.clicked() }
                }
                Button {
                    highlighted: true
                    id: continueButton
                    objectName: "continueButton"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Theme.actionHeight
                    Layout.topMargin: Theme.gap
                    text: "Continue to delivery →"
                    onClicked: checkout.continueToDelivery()
                }
            }
        }
    }

    Component {
        id: deliveryStep

        Panel {
            objectName: "deliveryStep"
            // A named group: its heading is heard as the focus enters it.
            readonly property int assistiveRole: Accessible.Grouping
            Accessible.name: "Delivery method"

            // The chosen option takes the focus. Its tile is built here if the list has not
            // laid out its tiles yet: a step just loaded has none until the next frame.
            function takeFocus() { tiles.focusRow(checkout.shipOptions.tabStopRow, false) }

            contentItem: ColumnLayout {
                spacing: Theme.mediumGap
                SectionHeading { text: "Delivery method" }
                // One tile per option, all in the page; the options of a catalogue of more than
                // a few dozen scroll in a list the page's height, whose tiles are built as they
                // scroll into view.
                ListView {
                    id: tiles

                    objectName: "shipOptionList"
                    readonly property bool scrolls: checkout.shipOptions.inOwnList

                    Layout.fillWidth: true
                    Layout.preferredHeight: scrolls ? scroller.height : contentHeight
                    spacing: Theme.mediumGap
                    interactive: scrolls
                    clip: scrolls
                    // The tiles take the keyboard themselves, as a group of radio buttons.
                    keyNavigationEnabled: false
                    model: checkout.shipOptions

                    // Shows row `row` and gives its tile the focus; with `choose`, the option
                    // is chosen too (the choice follows the arrow keys).
                    function focusRow(row: int, choose: bool) {
                        if (row < 0)
                            return
                        positionViewAtIndex(row, ListView.Contain)
                        forceLayout()
                        const tile = itemAtIndex(row)
                        if (!tile)
                            return
                        // The focus moves first: the tile that had it stays a stop of the tab
                        // chain until it has let the focus go.
                        KeyboardFocus.give(tile)
                        if (choose)
                            checkout.shipId = tile.optionId
                    }

                    delegate: ItemDelegate {
                        id: tile

                        required property int index
                        required property string optionId
                        required property string title
                        required property string eta
                        required property string priceText
                        required property string spokenName
                        required property bool selected

                        objectName: "shipOption_" + optionId
                        width: ListView.view.width
                        outlined: true
                        padding: Theme.largeGap
                        checkable: false
                        checked: selected
                        // One stop of the tab chain for the group; the arrow keys, Home, End,
                        // PageUp and PageDown move the choice and the focus within it.
                        focusPolicy: index === checkout.shipOptions.tabStopRow ? Qt.StrongFocus
                                                                               : Qt.ClickFocus
                        Keys.onPressed: event => {
                            if (event.modifiers & ~Qt.KeypadModifier)
                                return
                            const rowsShown = Math.floor(scroller.height / (height + tiles.spacing))
                            const row = KeyboardFocus.step(index, tiles.count, 1, rowsShown,
                                                           event.key)
                            if (row < 0)
                                return
                            event.accepted = true
                            if (row !== index)
                                tiles.focusRow(row, true)
                        }
                        // A radio button to assistive tools (the row's own role, a list
                        // item, would come back otherwise).
                        readonly property int assistiveRole: Accessible.RadioButton
                        Accessible.name: spokenName
                        Accessible.checkable: true
                        Accessible.checked: selected
                        // Assistive tools choose the option as a tap does, toggling it too.
                        Accessible.onToggleAction: clicked()
                        onClicked: checkout.shipId = optionId
                        // The focused tile shows whole in its list (and the page follows).
                        onActiveFocusChanged: {
                            if (activeFocus)
                                tiles.positionViewAtIndex(index, ListView.Contain)
                        }

                        contentItem: RowLayout {
                            spacing: Theme.largeGap
                            Icon {
                                name: tile.selected ? "radio_button_checked"
                                                              : "radio_button_unchecked"
                                size: Theme.radioIconSize
                                color: tile.selected ? Theme.accent : Theme.muted
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Theme.hairlineGap
                                Label {
                                    Accessible.ignored: true
                                    Layout.fillWidth: true
                                    text: tile.title
                                    font.weight: Font.Black
                                    elide: Text.ElideRight
                                }
                                ExactText {
                                    Layout.fillWidth: true
                                    text: tile.eta
                                    color: Theme.muted
                                    size: Theme.noteSize
                                    elide: Text.ElideRight
                                }
                            }
                            Label {
                                Accessible.ignored: true
                                text: tile.priceText
                                font.weight: Font.Black
                            }
                        }
                    }
                }
                StepButtons {
                    Button {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: Theme.actionHeight
                        text: "← Back"
                        onClicked: checkout.back()
                    }
                    Button {
                        highlighted: true
                        objectName: "reviewButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: Theme.actionHeight
                        text: "Review →"
                        onClicked: checkout.review()
                    }
                }
            }
        }
    }

    Component {
        id: reviewStep

        Panel {
            objectName: "reviewStep"
            // A named group: its heading is heard as the focus enters it.
            readonly property int assistiveRole: Accessible.Grouping
            Accessible.name: "Review & place order"

            function takeFocus() { KeyboardFocus.give(placeButton) }

            contentItem: ColumnLayout {
                spacing: Theme.mediumGap
                SectionHeading { text: "Review & place order" }
                Label {
                    objectName: "reviewAddress"
                    Layout.fillWidth: true
                    text: checkout.addressLine
                    color: Theme.muted
                    font.pixelSize: Theme.detailSize
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Theme.detailSize * 1.4
                    wrapMode: Text.Wrap
                }
                Repeater {
                    model: checkout.reviewLines

                    SummaryRow {
                        required property var modelData

                        Layout.fillWidth: true
                        label: modelData.label
                        value: modelData.value
                    }
                }
                StepButtons {
                    Button {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: Theme.actionHeight
                        text: "← Back"
                        onClicked: checkout.back()
                    }
                    Button {
                        highlighted: true
                        id: placeButton
                        objectName: "placeOrderButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        Layout.preferredHeight: Theme.actionHeight
                        text: "Place order (demo) ✓"
                        // Inactive from the press until the success panel shows.
                        enabled: !checkout.placing
                        // Why a press placed nothing, heard where the focus stays.
                        Accessible.description: checkout.placeRefusal
                        onClicked: checkout.placeOrder()
                    }
                }
                Label {
                    objectName: "placeRefusal"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: checkout.placeRefusal
                    color: Theme.danger
                    wrapMode: Text.Wrap
                }
                DemoNote {
                    Layout.fillWidth: true
                    text: "No payment step on purpose: this is a portfolio demo, so the order is simply saved on this device."
                }
            }
        }
    }
}
