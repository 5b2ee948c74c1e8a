// SPDX-License-Identifier: MIT
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TovoKesta

// A product tile of the product grids: badge line, emoji, name, category, prices and the
// quick-add button. A tap on the tile, outside the button, opens the product's page.
ButtonBase {
    id: card

    required property product product
    // Whether the tile and its quick add are stops of the tab chain: in a grid moved by the
    // arrow keys, only the current tile's are.
    property bool tabStop: true
    readonly property bool addFocused: quickAddButton.activeFocus

    // Gives the keyboard focus to the tile, or with `add` to its quick add.
    function focusPart(add: bool) { KeyboardFocus.give(add ? quickAddButton : card) }

    focusPolicy: tabStop ? Qt.StrongFocus : Qt.ClickFocus
    padding: Theme.largeGap
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: product.spokenName
    Accessible.description: product.category
    onClicked: Navigation.openProduct(product.slug)

    // One unit into the cart per tap, confirmed with "✓ Added" for 900 ms.
    component AddButton: Button {
        id: addButton

        required property string slug
        // Which product the button adds, heard with it.
        required property string productName
        Accessible.description: productName

        highlighted: true
        implicitHeight: Theme.quickAddHeight
        topPadding: 0
        bottomPadding: 0
        font.pixelSize: Theme.quickAddLabelSize
        font.weight: Font.Black
        text: quickAdd.label
        palette.button: quickAdd.added ? Theme.success : Theme.accent
        onClicked: quickAdd.tap()

        QuickAddState {
            id: quickAdd
            slug: addButton.slug
        }
    }

    // Tinted under the pointer (not where it is on the quick add, which shows its own state),
    // the keyboard focus or a press.
    background: ButtonFrame {
        control: card
        tinted: card.down || card.visualFocus || (card.hovered && !quickAddButton.hovered)
        restFill: Theme.cardBackground
        radius: Theme.cardRadius
        lineColor: Theme.cardBorder
        lineWidth: Theme.cardBorderWidth
    }

    contentItem: ColumnLayout {
        spacing: Theme.smallGap
        Item {
            objectName: "badgeLine"
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.badgeLineHeight

            ProductBadge {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                visible: card.product.hasBadge
                badge: card.product.badge
            }
        }
        Emoji {
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: card.product.emoji
            size: Theme.emojiCardSize
        }
        ExactText {
            objectName: "productName"
            Layout.fillWidth: true
            text: card.product.name
            label.maximumLineCount: 2
            label.elide: Text.ElideRight
            color: Theme.ink
            size: Theme.cardNameSize
            weight: Font.ExtraBold
            lineHeight: 1.25
            wrapMode: Text.Wrap
        }
        CategoryPill {
            Layout.fillWidth: true
            category: card.product.category
        }
        // The prices shrink to fit a narrow tile and never grow.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: prices.implicitHeight

            PriceText {
                id: prices
                transformOrigin: Item.Left
                scale: Math.min(1, parent.width / Math.max(1, implicitWidth))
                product: card.product
                size: Theme.leadSize
            }
        }
        AddButton {
            id: quickAddButton
            objectName: "addButton"
            focusPolicy: card.tabStop ? Qt.StrongFocus : Qt.ClickFocus
            Layout.fillWidth: true
            slug: card.product.slug
            productName: card.product.name
        }
    }
}
