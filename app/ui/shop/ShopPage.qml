// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import TovoKesta

// The Shop tab: the banner, the category chips and the two-column grid of product tiles, all
// scrolling as one piece. The grid builds its tiles as they scroll into view.
TabPage {
    id: page

    pageTitle: "Shop"

    ShopState {
        id: shopState
        // Another category's grid starts at its first tile.
        onCategoryChanged: grid.tabStopIndex = 0
    }

    // The banner at the top of the page.
    component Hero: Item {
        id: hero

        implicitHeight: heroText.implicitHeight + 2 * 20

        // Cream in the top left corner to paper in the bottom right.
        DiagonalGradient {
            objectName: "shopBanner"
            anchors.fill: parent
            startColor: Theme.cream
            endColor: Theme.paper
        }
        Column {
            id: heroText

            x: 16
            y: 20
            width: hero.width - 32
            spacing: Theme.gap
            Label {
                width: parent.width
                text: "Everything a tovo actually wants 🔥"
                Accessible.name: SpokenTexts.spokenText(text)
                font.pixelSize: Theme.titleSize
                font.weight: Font.Black
                lineHeightMode: Text.FixedHeight
                lineHeight: Theme.titleSize * 1.2
                wrapMode: Text.Wrap
            }
            Label {
                width: parent.width
                text: "Grill gear, serious coffee, cozy flannel and workshop toys. A demo store — browse, fill the cart, walk the checkout, earn points."
                color: Theme.muted
                font.pixelSize: Theme.bodySize
                lineHeightMode: Text.FixedHeight
                lineHeight: Theme.bodySize * 1.4
                wrapMode: Text.Wrap
            }
        }
    }

    // The chips laid out in rows; only the rows near the part of them on screen are built.
    ChipRowListModel {
        id: chipRows

        objectName: "chipRows"
        shop: shopState.shop
        width: grid.headerItem ? grid.headerItem.width : 0
        shownTop: grid.headerItem ? grid.contentY - grid.headerItem.y - grid.headerItem.chipsY : 0
        shownHeight: grid.height
    }

    // One category chip; a tap shows its products. Made of plain items, so that a screenful of
    // chips costs little.
    component Chip: Rectangle {
        id: chip

        required property string label
        required property string chipId
        // The chip's place among all chips.
        required property int chipIndex
        readonly property bool selected: shopState.chipSelected(chipId, shopState.category)
        // Focus taken by a tap shows no ring, as on the buttons.
        property bool tapFocused: false
        readonly property bool focusRing: activeFocus && !tapFocused

        signal clicked()

        height: chipRows.chipHeight
        radius: height / 2
        color: hover.hovered ? Qt.tint(selected ? Theme.cream : Theme.white, Theme.hoverShade)
                             : selected ? Theme.cream : Theme.white
        border.width: focusRing ? Theme.focusLineWidth : Theme.outlineWidth
        border.color: focusRing ? Theme.focusRing : selected ? Theme.accent : Theme.line
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.focusable: true
        Accessible.checkable: true
        Accessible.checked: selected
        // Heard when chosen, while the chip keeps the focus.
        Accessible.description: SpokenTexts.selectionDescription(selected, "")
        Accessible.onPressAction: clicked()
        Keys.onSpacePressed: clicked()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: shopState.select(chipId)
        onActiveFocusChanged: {
            if (activeFocus) {
                chipRows.focusedChip = chipIndex
                Qt.callLater(grid.keepInView, chip)
            } else {
                tapFocused = false
                if (chipRows.focusedChip === chipIndex)
                    chipRows.focusedChip = -1
            }
        }

        HoverHandler {
            id: hover
        }
        TapHandler {
            onTapped: {
                chip.tapFocused = true
                chip.forceActiveFocus(Qt.MouseFocusReason)
                chip.clicked()
            }
        }
        ExactText {
            // A label too long for the page ends in an ellipsis.
            x: chipRows.horizontalPadding
            y: chipRows.verticalPadding
            width: chip.width - 2 * chipRows.horizontalPadding
            height: chip.height - 2 * chipRows.verticalPadding
            text: chip.label
            color: chip.selected ? Theme.accentDeep : Theme.muted
            size: chipRows.textSize
            weight: Font.ExtraBold
            elide: Text.ElideRight
        }
    }

    GridView {
        id: grid

        readonly property real gap: 12
        readonly property int columns: 2
        // The tile whose parts are the grid's stops of the tab chain; the arrow keys move it.
        property int tabStopIndex: 0

        objectName: "productGrid"
        anchors.fill: parent
        leftMargin: Theme.pageMargin
        rightMargin: Theme.pageMargin - gap
        bottomMargin: Theme.pageMargin
        cellWidth: Math.floor((width - leftMargin - rightMargin) / columns)
        cellHeight: Theme.tileHeight + gap
        model: shopState.products
        activeFocusOnTab: false
        // The tiles take the arrow keys themselves.
        keyNavigationEnabled: false
        ScrollBar.vertical: PageScrollBar {}

        // Shows tile `index` and gives it, or with `add` its quick add, the keyboard focus.
        function focusTile(index: int, add: bool) {
            positionViewAtIndex(index, GridView.Contain)
            forceLayout()
            const cell = itemAtIndex(index)
            if (cell)
                cell.card.focusPart(add)
        }

        // The header sits above the first row (at negative y): while part of it shows, the page
        // keeps its top in view when the header grows.
        function keepTop() {
            if (contentY < 0)
                positionViewAtBeginning()
        }

        // Scrolls just enough to show `item`, an item of the header, whole.
        function keepInView(item) {
            const top = item.mapToItem(contentItem, 0, 0).y
            contentY = ScrollIntoView.contentYShowing(contentY, height, top, item.height)
        }

        header: Column {
            // Where the chips begin, for the chip rows' shown part.
            readonly property real chipsY: chipArea.y

            width: grid.width - grid.leftMargin - grid.rightMargin - grid.gap
            bottomPadding: Theme.largeGap
            spacing: Theme.pageMargin
            // The header grows once its texts wrap at the final width: keep the page's top in
            // view, after the header is complete.
            onHeightChanged: Qt.callLater(grid.keepTop)

            Hero {
                x: -grid.leftMargin
                width: grid.width
            }
            Item {
                id: chipArea

                objectName: "categoryChips"
                width: parent.width
                height: chipRows.contentHeight

                Repeater {
                    model: chipRows

                    Item {
                        id: chipRow

                        required property real rowY
                        required property var chips

                        y: rowY
                        width: chipArea.width
                        height: chipRows.chipHeight

                        Repeater {
                            model: chipRow.chips

                            Chip {
                                required property var modelData

                                objectName: "chip"
                                x: modelData.x
                                width: modelData.width
                                label: modelData.label
                                chipId: modelData.id
                                chipIndex: modelData.index
                            }
                        }
                    }
                }
            }
        }

        delegate: FocusScope {
            id: cell

            required property int index
            required property product product

            readonly property alias card: tile

            width: grid.cellWidth
            height: grid.cellHeight
            // Keep the tile that has the focus in view; it is the grid's stop of the tab chain.
            onActiveFocusChanged: {
                if (!activeFocus)
                    return
                grid.tabStopIndex = index
                grid.positionViewAtIndex(index, GridView.Contain)
            }
            // The arrow keys, Home, End, PageUp and PageDown move to another tile, to the same
            // part of it (the tile or its quick add).
            Keys.onPressed: event => {
                if (event.modifiers & ~Qt.KeypadModifier)
                    return
                const rowsShown = Math.max(1, Math.floor(grid.height / grid.cellHeight))
                const next = KeyboardFocus.step(index, grid.count, grid.columns, rowsShown,
                                                event.key)
                if (next < 0)
                    return
                event.accepted = true
                if (next !== index)
                    grid.focusTile(next, tile.addFocused)
            }

            ProductCard {
                id: tile
                objectName: "productCard"
                tabStop: cell.index === Math.min(grid.tabStopIndex, grid.count - 1)
                width: parent.width - grid.gap
                height: Theme.tileHeight
                product: cell.product
                // The grid's current tile (the first one until another had the focus) is where
                // the focus goes on this page, also back from the product page it opened.
                readonly property bool focusHome: tabStop
            }
        }
    }
}
