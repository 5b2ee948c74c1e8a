// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TovoKesta

// The Loyalty tab: the member card with the barcode of the card number, how points are
// earned, the progress to the next tier and the ladder of all tiers.
TabPage {
    id: page

    pageTitle: "Loyalty"

    LoyaltyState {
        id: loyalty
    }

    // One rung of the tier ladder; the current tier's is cream with an accent border.
    component TierRow: Rectangle {
        id: row

        required property string name
        required property string threshold
        required property string discount
        required property bool current
        required property string spokenDescription

        implicitHeight: rowContent.implicitHeight + 2 * Theme.panelPadding
        radius: Theme.cardRadius
        color: row.current ? Theme.cream : Theme.white
        border.width: Theme.cardBorderWidth
        border.color: row.current ? Theme.accent : Theme.line
        Accessible.role: Accessible.ListItem
        Accessible.name: row.name
        Accessible.description: row.spokenDescription

        RowLayout {
            id: rowContent
            anchors.fill: parent
            anchors.margins: Theme.panelPadding
            spacing: Theme.largeGap
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.hairlineGap
                Label {
                    objectName: "tierName"
                    Layout.fillWidth: true
                    text: row.name
                    font.pixelSize: Theme.leadSize
                    font.weight: Font.Black
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "tierThreshold"
                    Layout.fillWidth: true
                    text: row.threshold
                    color: Theme.muted
                    font.pixelSize: Theme.detailSize
                }
            }
            Label {
                objectName: "tierDiscount"
                text: row.discount
                horizontalAlignment: Text.AlignRight
                color: Theme.accentDeep
                font.pixelSize: Theme.detailSize
                font.weight: Font.Bold
            }
        }
    }

    // The page scrolls as one list: the card, the note and the progress panel are its header,
    // and the tier rows are built as they scroll into view, however many tiers there are.
    ListView {
        id: body
        objectName: "loyaltyBody"
        anchors.fill: parent
        topMargin: Theme.pageMargin
        bottomMargin: Theme.pageMargin
        leftMargin: Theme.pageMargin
        rightMargin: Theme.pageMargin
        spacing: Theme.panelPadding
        boundsBehavior: Flickable.StopAtBounds
        // Arrow keys move nothing here, as on the other pages.
        keyNavigationEnabled: false
        ScrollBar.vertical: PageScrollBar { Accessible.name: "Scroll the loyalty page" }
        model: loyalty.tiers
        delegate: TierRow {
            width: body.width - body.leftMargin - body.rightMargin
        }

        // The header sits above the first row (at negative y) and grows upwards, the rows
        // staying where they are. A page shown from its top keeps showing its top when the
        // header's height changes: its texts wrap once the width is final, and a store change
        // may change them. `atTop` is from the last scroll, before the header's change.
        property bool atTop: true
        onContentYChanged: atTop = contentY <= originY - topMargin + 0.5
        function keepTop() {
            if (atTop)
                contentY = originY - topMargin
        }

        header: ColumnLayout {
            width: body.width - body.leftMargin - body.rightMargin
            spacing: Theme.panelPadding
            onHeightChanged: Qt.callLater(body.keepTop)

            Item {
                id: card
                objectName: "memberCard"
                Layout.fillWidth: true
                implicitHeight: cardContent.implicitHeight + 40
                Accessible.role: Accessible.Grouping
                Accessible.name: "Member card"
                Accessible.description: loyalty.cardDescription
                // A stop of the tab chain, and where the focus goes on this page: the card
                // number is heard from here.
                activeFocusOnTab: true
                Accessible.focusable: true
                readonly property bool focusHome: true
                readonly property real corner: Theme.memberCardRadius

                // The focus ring, just outside the card.
                Rectangle {
                    objectName: "memberCardFocusRing"
                    x: -4
                    y: -4
                    width: card.width + 8
                    height: card.height + 8
                    radius: card.corner + 4
                    visible: card.activeFocus && KeyboardFocus.keyboardInput
                    color: "transparent"
                    border.width: Theme.focusLineWidth
                    border.color: Theme.focusRing
                }

                // A soft drop shadow: a few faint, widening layers below the card.
                Repeater {
                    model: 4
                    Rectangle {
                        required property int index
                        x: -index
                        y: 2 + index
                        width: card.width + 2 * index
                        height: card.height + index
                        radius: card.corner + index
                        color: "black"
                        opacity: 0.05
                    }
                }

                // The face is made when the page first shows, and then kept: the module that
                // draws shapes is loaded only then, not with the app.
                property bool faceWanted: false
                Binding on faceWanted {
                    when: page.visible
                    value: true
                    restoreMode: Binding.RestoreNone
                }
                Loader {
                    anchors.fill: parent
                    active: card.faceWanted
                    source: "MemberCardFace.qml"
                    onLoaded: {
                        item.corner = Qt.binding(() => card.corner)
                        item.startColor = Qt.binding(() => Theme.memberCardStart(loyalty.cardTier))
                        item.endColor = Qt.binding(() => Theme.memberCardEnd(loyalty.cardTier))
                    }
                }

                ColumnLayout {
                    id: cardContent
                    anchors.fill: parent
                    anchors.margins: Theme.wideGap
                    spacing: Theme.largeGap
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.gap
                        Emoji {
                            text: "🛒"
                            size: Theme.bodySize
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "TOVO CLUB"
                            color: Theme.white
                            font.pixelSize: Theme.detailSize
                            font.weight: Font.Bold
                            font.letterSpacing: Theme.hairlineGap
                            elide: Text.ElideRight
                        }
                        Rectangle {
                            objectName: "tierPill"
                            implicitWidth: pillText.implicitWidth + 20
                            implicitHeight: pillText.implicitHeight + 8
                            radius: height / 2
                            color: Qt.rgba(1, 1, 1, 0.22)

                            Label {
                                id: pillText
                                objectName: "tierPillText"
                                anchors.centerIn: parent
                                text: loyalty.tierName
                                color: Theme.white
                                font.pixelSize: Theme.smallSize
                                font.weight: Font.Black
                                font.letterSpacing: 1
                            }
                        }
                    }

                    Label {
                        objectName: "cardNumber"
                        Layout.fillWidth: true
                        text: loyalty.prettyCard
                        color: Theme.white
                        font.pixelSize: Theme.titleSize
                        font.weight: Font.ExtraBold
                        font.letterSpacing: 2.5
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 4
                        wrapMode: Text.NoWrap
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.largeGap
                        Label {
                            objectName: "memberName"
                            Layout.fillWidth: true
                            text: loyalty.memberName
                            color: Theme.white
                            font.pixelSize: Theme.detailSize
                            font.weight: Font.Bold
                            font.letterSpacing: 1
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Label {
                            objectName: "memberPoints"
                            text: loyalty.pointsText
                            color: Theme.white
                            font.pixelSize: Theme.detailSize
                            font.weight: Font.Bold
                        }
                    }

                    Rectangle {
                        id: barcodePanel
                        objectName: "barcodePanel"
                        Layout.fillWidth: true
                        readonly property real sidePadding:
                            loyalty.barcodePadding(width, barcode.modules)
                        implicitHeight: barcodeColumn.implicitHeight + 24
                        radius: Theme.controlRadius
                        color: "white"

                        Column {
                            id: barcodeColumn
                            x: barcodePanel.sidePadding
                            y: 12
                            width: barcodePanel.width - 2 * barcodePanel.sidePadding
                            spacing: Theme.barcodeTextGap

                            Barcode {
                                id: barcode
                                objectName: "barcode"
                                width: parent.width
                                height: Theme.barcodeBarsHeight
                                text: loyalty.cardNumber
                                color: "black"
                                Accessible.role: Accessible.Graphic
                                Accessible.name: "Barcode of the card number"
                                Accessible.description: loyalty.cardNumber
                            }
                            Label {
                                objectName: "barcodeText"
                                width: parent.width
                                height: Theme.barcodeTextHeight
                                text: loyalty.cardNumber
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                color: Qt.rgba(0, 0, 0, 0.87)
                                font.pixelSize: Theme.smallSize
                                font.weight: Font.Bold
                                font.letterSpacing: Theme.hairlineGap
                            }
                        }
                    }
                }
            }

            DemoNote {
                Layout.fillWidth: true
                text: "Every €1 of a placed demo order earns 1 point. The barcode is a real Code128 of your card number — the till it belongs to is imaginary."
            }

            Panel {
                objectName: "progressPanel"
                Layout.fillWidth: true
                // The list puts its spacing between rows only: the same gap above the first.
                Layout.bottomMargin: body.spacing

                contentItem: ColumnLayout {
                    spacing: Theme.mediumGap
                    Label {
                        Layout.fillWidth: true
                        text: "Progress to next tier"
                        font.pixelSize: Theme.summaryTitleSize
                        font.weight: Font.Black
                    }
                    Label {
                        objectName: "progressText"
                        Layout.fillWidth: true
                        text: loyalty.progressText
                        textFormat: Text.StyledText
                        color: Theme.muted
                        font.pixelSize: Theme.bodySize
                        lineHeightMode: Text.FixedHeight
                        lineHeight: Theme.bodySize * 1.4
                        wrapMode: Text.Wrap
                        Accessible.name: loyalty.progressSpokenText
                    }
                    Rectangle {
                        objectName: "progressTrack"
                        Layout.fillWidth: true
                        implicitHeight: Theme.progressTrackHeight
                        radius: height / 2
                        color: Theme.line
                        readonly property int assistiveRole: Accessible.ProgressBar
                        Accessible.name: "Progress to next tier"
                        Accessible.description: loyalty.progressSpokenText
                        // The accessible value, from 0 to 1.
                        readonly property real value: loyalty.progress
                        readonly property real from: 0
                        readonly property real to: 1

                        Rectangle {
                            objectName: "progressFill"
                            width: parent.width * loyalty.progress
                            height: parent.height
                            radius: height / 2
                            color: Theme.accent
                        }
                    }
                }
            }
        }
    }
}
