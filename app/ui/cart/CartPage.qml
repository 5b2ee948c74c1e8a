// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TovoKesta

// The Cart tab: its lines with their steppers, the totals and the way to checkout; an empty
// state that leads back to the shop when no line is left.
TabPage {
    id: page

    pageTitle: "Cart"
    // What the subtotal, which has the focus after a removed line, says of the removal until
    // the focus leaves it.
    property string removedNote

    CartState {
        id: cart
    }

    // One cart line: emoji, name and line total, the unit price, the stepper and "Remove".
    // A divider above every row but the first. The row never edits its line: it asks for one
    // less, one more or its removal.
    component CartLineRow: ColumnLayout {
        id: row

        required property int index
        required property string slug
        required property string name
        required property string emoji
        required property string lineTotalText
        required property string unitPriceText
        required property string qtyText
        required property bool minusEnabled
        required property bool plusEnabled
        required property real qty
        required property string spokenName
        required property string quantityName
        required property string decreaseName
        required property string increaseName
        required property string removeName
        required property string quantityDescription
        required property string removedNote

        signal decreaseWanted()
        signal increaseWanted()
        signal removeWanted()

        objectName: "cartLineRow"
        Accessible.role: Accessible.Grouping
        Accessible.name: spokenName
        width: parent ? parent.width : implicitWidth
        spacing: 0

        Divider {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.largeGap
            visible: row.index > 0
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.tinyGap
            spacing: Theme.largeGap
            Emoji {
                Layout.alignment: Qt.AlignTop
                text: row.emoji
                size: Theme.emojiRowSize
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: Theme.tinyGap
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.largeGap
                    Label {
                        objectName: "lineName"
                        Accessible.ignored: true
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        text: row.name
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.ExtraBold
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 1.25 * font.pixelSize
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "lineTotal"
                        Accessible.ignored: true
                        Layout.alignment: Qt.AlignTop
                        text: row.lineTotalText
                        font.pixelSize: Theme.leadSize
                        font.weight: Font.Black
                    }
                }
                ExactText {
                    objectName: "unitPrice"
                    text: row.unitPriceText
                    color: Theme.muted
                    size: Theme.noteSize
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.tinyGap
                    QtyStepper {
                        objectName: "lineStepper"
                        qtyText: row.qtyText
                        minusEnabled: row.minusEnabled
                        plusEnabled: row.plusEnabled
                        value: row.qty
                        accessibleName: row.quantityName
                        // The new line total is heard with the new quantity.
                        valueDescription: row.quantityDescription
                        decreaseName: row.decreaseName
                        increaseName: row.increaseName
                        onDecreased: row.decreaseWanted()
                        onIncreased: row.increaseWanted()
                    }
                    Item { Layout.fillWidth: true }
                    Button {
                        objectName: "removeButton"
                        implicitWidth: Theme.smallIconButton
                        implicitHeight: Theme.smallIconButton
                        padding: 0
                        display: AbstractButton.IconOnly
                        text: "Remove"
                        Accessible.name: row.removeName
                        icon.name: "close"
                        icon.width: Theme.smallIconSize
                        icon.color: Theme.muted
                        onClicked: row.removeWanted()
                    }
                }
            }
        }
    }

    EmptyState {
        id: emptyCart
        objectName: "emptyCart"
        anchors.fill: parent
        visible: cart.empty
        emoji: "🛒"
        title: "Cart is empty"
        message: "Tovo needs supplies. Go grab something nice."
        action: Component {
            Button {
                highlighted: true
                objectName: "browseShopButton"
                text: "Browse the shop"
                // Where the focus goes on the empty cart, heard with the title above it.
                readonly property bool focusHome: true
                Accessible.description: emptyCart.title
                onClicked: TabNotifier.index = TabNotifier.Shop
            }
        }
    }

    Flickable {
        objectName: "cartContent"
        anchors.fill: parent
        visible: !cart.empty
        contentHeight: content.implicitHeight + 2 * content.y
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: PageScrollBar {}

        ColumnLayout {
            id: content

            x: 16
            y: 16
            width: parent.width - 2 * x
            spacing: Theme.pageMargin
            Panel {
                objectName: "cartLines"

                contentItem: Column {
                    Repeater {
                        model: cart.lines
                        delegate: CartLineRow {
                            id: line
                            onDecreaseWanted: cart.decrease(line.slug)
                            onIncreaseWanted: cart.increase(line.slug)
                            onRemoveWanted: {
                                page.removedNote = line.removedNote
                                cart.remove(line.slug)
                            }
                        }
                    }
                }
            }

            OrderSummaryPanel {
                objectName: "cartSummary"
                summary: cart.summary
                spacing: Theme.mediumGap
                subtotalIsFocusHome: true
                // The new subtotal is heard with the removal.
                subtotalNote: page.removedNote
                onSubtotalNoteHeard: page.removedNote = ""

                Button {

                    highlighted: true
                    objectName: "checkoutButton"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.smallGap
                    Layout.preferredHeight: Theme.touchTarget
                    text: "Proceed to checkout →"
                    onClicked: Navigation.openCheckout()
                }
                DemoNote {
                    Layout.fillWidth: true
                    text: "Demo checkout — no payment details are ever asked for."
                }
            }
        }
    }
}
