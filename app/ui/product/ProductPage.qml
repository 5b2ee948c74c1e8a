// SPDX-License-Identifier: MIT
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TovoKesta

// One product in full, pushed over the main frame: picture, texts, prices, the quantity with
// the add-to-cart button, and up to three more products of its category.
Page {
    id: page

    required property string slug

    Accessible.name: productState.title
    // A pane over the frame (a Page would be read as one tab of a tab list).
    readonly property int assistiveRole: Accessible.Pane
    // Escape closes it, as Alt+Left and the back control do.
    readonly property bool closesOnEscape: true

    ProductState {
        id: productState
        slug: page.slug
    }

    background: Rectangle { color: Theme.pageBackground }
    header: PushedPageBar {
        title: productState.title
        titleSize: Theme.panelTitleSize
    }

    EmptyState {
        objectName: "notFound"
        anchors.fill: parent
        visible: !productState.found
        emoji: "🕳️"
        title: "This product is gone"
        message: "The catalog no longer lists it."
    }

    Flickable {
        id: scroller

        objectName: "productScroll"
        anchors.fill: parent
        visible: productState.found
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * content.margin
        ScrollBar.vertical: PageScrollBar {}

        FocusInView { flickable: scroller }

        ColumnLayout {
            id: content

            readonly property real margin: Theme.pageMargin

            x: margin
            y: margin
            width: scroller.width - 2 * margin
            spacing: Theme.largeGap
            Panel {
                Layout.fillWidth: true
                contentItem: Emoji {
                    text: productState.product.emoji
                    size: Theme.emojiProductSize
                }
            }
            Row {
                id: tagRow
                objectName: "tagRow"
                Layout.fillWidth: true
                spacing: Theme.gap
                // The category gives way first when the row is too narrow: the badge keeps its
                // width and the category ends in an ellipsis.
                CategoryPill {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, Math.min(implicitWidth, tagRow.width
                                    - (badge.visible ? badge.implicitWidth + tagRow.spacing : 0)))
                    category: productState.product.category
                }
                ProductBadge {
                    id: badge
                    anchors.verticalCenter: parent.verticalCenter
                    visible: productState.product.hasBadge
                    badge: productState.product.badge
                }
            }
            Label {
                objectName: "productName"
                Layout.fillWidth: true
                text: productState.product.name
                // Read with its prices, badge and category, which show around it.
                Accessible.name: productState.product.spokenName
                Accessible.description: productState.product.category
                font.pixelSize: Theme.headlineSize
                font.weight: Font.Black
                lineHeightMode: Text.FixedHeight
                lineHeight: Theme.headlineSize * 1.2
                wrapMode: Text.Wrap
            }
            // Without a description the text is empty and the gaps around it stay.
            Label {
                objectName: "blurb"
                Layout.fillWidth: true
                Layout.preferredHeight: productState.hasBlurb ? implicitHeight : 0
                text: productState.blurb
                color: Theme.muted
                font.pixelSize: Theme.bodySize
                lineHeightMode: Text.FixedHeight
                lineHeight: Theme.bodySize * 1.5
                wrapMode: Text.Wrap
            }
            PriceText {
                product: productState.product
                size: Theme.priceHeadlineSize
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.largeGap
                QtyStepper {
                    objectName: "qtyStepper"
                    qtyText: productState.qtyText
                    minusEnabled: productState.minusEnabled
                    plusEnabled: productState.plusEnabled
                    value: productState.qty
                    accessibleName: productState.quantityName
                    decreaseName: productState.decreaseName
                    increaseName: productState.increaseName
                    onDecreased: productState.decrease()
                    onIncreased: productState.increase()
                }
                Button {
                    highlighted: true
                    // The page's own action takes the focus when the page opens.
                    readonly property bool focusHome: true

                    objectName: "addToCart"
                    Layout.fillWidth: true
                    implicitHeight: Theme.actionHeight
                    text: productState.addLabel
                    palette.button: productState.added ? Theme.success : Theme.accent
                    onClicked: productState.addToCart()
                }
            }
            DemoNote {
                Layout.fillWidth: true
                text: "Free standard delivery over the rainbow. This is a demo — nothing ships, nothing charges."
            }
            Label {
                objectName: "relatedHeading"
                Layout.fillWidth: true
                Layout.topMargin: Theme.gap
                visible: productState.hasRelated
                text: productState.relatedHeading
                font.pixelSize: Theme.sectionTitleSize
                font.weight: Font.Black
                wrapMode: Text.Wrap
            }
            Grid {
                id: related

                objectName: "relatedGrid"
                Layout.fillWidth: true
                visible: productState.hasRelated
                columns: 2
                spacing: Theme.largeGap
                Repeater {
                    model: productState.related

                    ProductCard {
                        required property var modelData
                        width: (related.width - related.spacing) / 2
                        height: Theme.tileHeight
                        product: modelData
                    }
                }
            }
        }
    }
}
