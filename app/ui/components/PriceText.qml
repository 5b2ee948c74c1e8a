// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TovoKesta

// A product's earlier price (struck through, when it has one) and its current price.
RowLayout {
    id: root

    property product product
    property real size: Theme.leadSize

    spacing: Theme.smallGap
    Label {
        objectName: "oldPrice"
        Accessible.ignored: true
        Layout.alignment: Qt.AlignBaseline
        visible: root.product.hasOldPrice
        text: root.product.oldPriceText
        color: Theme.muted
        font.pixelSize: Math.round(root.size - 3)
        font.strikeout: true
    }
    Label {
        objectName: "price"
        Accessible.ignored: true
        Layout.alignment: Qt.AlignBaseline
        text: root.product.priceText
        font.pixelSize: Math.round(root.size)
        font.weight: Font.Black
    }
}
