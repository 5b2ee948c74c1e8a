// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TovoKesta

// The bottom navigation bar: one destination per tab of the tab selector (Shop, Cart, Account
// and Loyalty). Choosing a destination sets the tab selector; the Cart destination carries
// the cart's count badge.
Rectangle {
    id: bar

    // The Cart destination's badge: the count as made by C++, shown only when visible.
    property string cartBadgeText
    property bool cartBadgeVisible: false
    // The count as the Cart destination's accessible description.
    property string cartBadgeDescription

    implicitHeight: Theme.navigationBarHeight
    color: Theme.navigationBackground

    component Destination: ButtonBase {
        id: destination

        required property int index
        required property string title
        required property string iconName
        required property string selectedIconName
        required property bool selected

        Layout.fillWidth: true
        Layout.fillHeight: true
        checked: selected
        // A tab to assistive tools (the button's own role would come back otherwise).
        readonly property int assistiveRole: Accessible.PageTab
        Accessible.name: title
        Accessible.description: SpokenTexts.destinationDescription(
            title, selected, index === TabNotifier.Cart ? bar.cartBadgeDescription : "")
        Accessible.selectable: true
        Accessible.selected: selected
        onClicked: TabNotifier.index = index

        background: Item {}
        contentItem: Item {
            Column {
                anchors.centerIn: parent
                spacing: Theme.tinyGap
                ButtonFrame {
                    control: destination
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Theme.navigationIndicatorWidth
                    height: Theme.navigationIndicatorHeight
                    radius: height / 2
                    selected: destination.selected
                    pressedFill: Theme.pressedRowFill

                    Icon {
                        id: icon
                        anchors.centerIn: parent
                        name: destination.selected ? destination.selectedIconName
                                                   : destination.iconName
                        color: destination.selected ? Theme.accentDeep : Theme.ink
                    }
                    Rectangle {
                        objectName: "cartBadge"
                        visible: destination.index === TabNotifier.Cart && bar.cartBadgeVisible
                        x: icon.x + icon.width - 8
                        y: 0
                        width: Math.max(height, count.implicitWidth + 8)
                        height: Theme.cartBadgeHeight
                        radius: height / 2
                        color: Theme.accent

                        Label {
                            id: count
                            objectName: "cartBadgeText"
                            Accessible.ignored: true
                            anchors.centerIn: parent
                            text: bar.cartBadgeText
                            color: Theme.white
                            font.pixelSize: Theme.smallSize
                            font.weight: Font.Bold
                        }
                    }
                }
                Label {
                    Accessible.ignored: true
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: destination.title
                    color: Theme.navigationLabel
                    font.pixelSize: Theme.navigationLabelSize
                    font.weight: Theme.navigationLabelWeight
                }
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: TabNotifier.tabs
            delegate: Destination {}
        }
    }
}
