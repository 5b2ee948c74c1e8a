// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Shapes
import TovoKesta

// The Shop tab: the banner, the category chips and the two-column grid of product tiles, all
// scrolling as one piece. The grid builds its tiles as they scroll into view.
TabPage {
    id: page

    pageTitle: "Shop"

    ShopState {
        id: shopState
        shop: ShopScope.shop
    }

    // The banner at the top of the page.
    component Hero: Item {
        id: hero

        implicitHeight: heroText.implicitHeight + 2 * 20

        Shape {
            anchors.fill: parent

            ShapePath {
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: 0
                    y1: 0
                    x2: hero.width
                    y2: hero.height

                    GradientStop { position: 0; color: Theme.cream }
                    GradientStop { position: 1; color: Theme.paper }
                }
                PathLine { x: hero.width; y: 0 }
                PathLine { x: hero.width; y: hero.height }
                PathLine { x: 0; y: hero.height }
                PathLine { x: 0; y: 0 }
            }
        }
        Column {
            id: heroText

            x: 16
            y: 20
            width: hero.width - 32
            spacing: 8

            Text {
                width: parent.width
                text: "Everything a tovo actually wants 🔥"
                Accessible.name: text
                color: Theme.ink
                font.pixelSize: 22
                font.weight: Font.Black
                lineHeightMode: Text.FixedHeight
                lineHeight: 22 * 1.2
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: "Grill gear, serious coffee, cozy flannel and workshop toys. A demo store — browse, fill the cart, walk the checkout, earn points."
                Accessible.name: text
                color: Theme.muted
                font.pixelSize: 14
                lineHeightMode: Text.FixedHeight
                lineHeight: 14 * 1.4
                wrapMode: Text.Wrap
            }
        }
    }

    // One category chip; a tap shows its products.
    component Chip: AbstractButton {
        id: chip

        required property string label
        required property string chipId
        readonly property bool selected: shopState.chipSelected(chipId, shopState.category)

        // A label too long for the page ends in an ellipsis.
        width: Math.min(implicitWidth, parent ? parent.width : implicitWidth)
        leftPadding: 14
        rightPadding: 14
        topPadding: 7
        bottomPadding: 7
        focusPolicy: Qt.StrongFocus
        text: label
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.checkable: true
        Accessible.checked: selected
        Accessible.onPressAction: clicked()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: shopState.select(chipId)

        contentItem: ExactText {
            text: chip.label
            color: chip.selected ? Theme.accentDeep : Theme.muted
            size: 13.5
            weight: Font.ExtraBold
            elide: Text.ElideRight
        }
        background: Rectangle {
            radius: height / 2
            color: chip.selected ? Theme.cream : Theme.white
            border.width: chip.visualFocus ? 2 : 1
            border.color: chip.selected || chip.visualFocus ? Theme.accent : Theme.line
        }
    }

    GridView {
        id: grid

        readonly property real gap: 12

        objectName: "productGrid"
        anchors.fill: parent
        leftMargin: 16
        rightMargin: 16 - gap
        bottomMargin: 16
        cellWidth: Math.floor((width - leftMargin - rightMargin) / 2)
        cellHeight: 252 + gap
        model: shopState.products
        activeFocusOnTab: false
        ScrollBar.vertical: PageScrollBar {}

        // The header sits above the first row (at negative y): while part of it shows, the page
        // keeps its top in view when the header grows.
        function keepTop() {
            if (contentY < 0)
                positionViewAtBeginning()
        }

        header: Column {
            width: grid.width - grid.leftMargin - grid.rightMargin - grid.gap
            bottomPadding: 12
            spacing: 16
            // The header grows once its texts wrap at the final width: keep the page's top in
            // view, after the header is complete.
            onHeightChanged: Qt.callLater(grid.keepTop)

            Hero {
                x: -grid.leftMargin
                width: grid.width
            }
            Flow {
                objectName: "categoryChips"
                width: parent.width
                spacing: 8

                Repeater {
                    model: shopState.chips

                    Chip {
                        required property var modelData
                        objectName: "chip"
                        label: modelData.label
                        chipId: modelData.id
                    }
                }
            }
        }

        delegate: FocusScope {
            id: cell

            required property int index
            required property product product

            width: grid.cellWidth
            height: grid.cellHeight
            // Keep the tile that Tab reaches in view.
            onActiveFocusChanged: {
                if (activeFocus)
                    grid.positionViewAtIndex(index, GridView.Contain)
            }

            ProductCard {
                objectName: "productCard"
                width: parent.width - grid.gap
                height: 252
                product: cell.product
                // The first tile is where the focus goes on this page.
                readonly property bool focusHome: cell.index === 0
            }
        }
    }
}
