// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Layouts
import TovoKesta

// The order summary of the Cart tab and the checkout, from a page state's OrderSummary: an
// optional heading, Subtotal, the loyalty discount when the tier gives one, Delivery, a
// divider and Total. What the page adds inside (its buttons, a note) follows the total.
Panel {
    id: panel

    required property OrderSummary summary
    // Above the rows when set. The control's `spacing` stands between the rows.
    property string heading
    // The subtotal row is where the page's focus goes, after a removed line too: the new
    // subtotal is heard.
    property bool subtotalIsFocusHome: false
    // Said with the subtotal while it has the focus; heard once the focus leaves it or it
    // hides (subtotalNoteHeard).
    property string subtotalNote
    signal subtotalNoteHeard()
    default property alias extras: rows.data

    contentItem: ColumnLayout {
        id: rows

        spacing: panel.spacing

        SectionHeading {
            visible: panel.heading !== ""
            text: panel.heading
            font.pixelSize: Theme.summaryTitleSize
        }
        SummaryRow {
            objectName: "summarySubtotal"
            Layout.fillWidth: true
            label: "Subtotal"
            value: panel.summary.subtotalText
            readonly property bool focusHome: panel.subtotalIsFocusHome
            Accessible.description: panel.subtotalNote
            onActiveFocusChanged: if (!activeFocus && panel.subtotalNote !== "") panel.subtotalNoteHeard()
            onVisibleChanged: if (!visible && panel.subtotalNote !== "") panel.subtotalNoteHeard()
        }
        SummaryRow {
            objectName: "summaryDiscount"
            Layout.fillWidth: true
            visible: panel.summary.showsDiscount
            label: panel.summary.discountLabel
            value: panel.summary.discountText
            valueColor: Theme.success
        }
        SummaryRow {
            objectName: "summaryDelivery"
            Layout.fillWidth: true
            label: "Delivery"
            value: panel.summary.deliveryText
        }
        Divider { Layout.fillWidth: true }
        SummaryRow {
            objectName: "summaryTotal"
            Layout.fillWidth: true
            label: "Total"
            value: panel.summary.totalText
            emphasis: true
        }
    }
}
