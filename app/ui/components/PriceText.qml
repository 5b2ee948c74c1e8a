// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Layouts
import TovoKesta

// A product's earlier price (struck through, when it has one) and its current price.
RowLayout {
    id: root

    property product product
    property real size: Theme.leadSize

    spacing: Theme.smallGap
    Text {
        renderTypeQuality: Theme.textRenderQuality
        objectName: "oldPrice"
        Layout.alignment: Qt.AlignBaseline
        visible: root.product.hasOldPrice
        text: root.product.oldPriceText
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: Math.round(root.size - 3)
        font.strikeout: true
    }
    Text {
        renderTypeQuality: Theme.textRenderQuality
        objectName: "price"
        Layout.alignment: Qt.AlignBaseline
        text: root.product.priceText
        textFormat: Text.PlainText
        color: Theme.ink
        font.pixelSize: Math.round(root.size)
        font.weight: Font.Black
    }
}
