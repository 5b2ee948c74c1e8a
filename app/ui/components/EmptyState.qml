// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TovoKesta

// The centred emoji, title and message of an empty or failed screen, with an optional action
// under them; scrolls when the space is too small.
Flickable {
    id: root

    property string emoji
    property string title
    property string message
    // A button under the message; none when null.
    property Component action: null

    // As tall as its content; given less, it scrolls.
    implicitHeight: column.implicitHeight + 2 * column.margin
    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 2 * column.margin)
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: PageScrollBar {}

    ColumnLayout {
        id: column

        readonly property real margin: Theme.widestGap

        x: margin
        width: root.width - 2 * margin
        y: (root.contentHeight - implicitHeight) / 2
        spacing: 0

        Emoji {
            Layout.alignment: Qt.AlignHCenter
            text: root.emoji
            size: Theme.emojiHeroSize
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: Theme.largeGap
            text: root.title
            font.pixelSize: Theme.emptyTitleSize
            font.weight: Font.Black
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: Theme.gap
            text: root.message
            color: Theme.muted
            font.pixelSize: Theme.bodySize
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Loader {
            objectName: "emptyStateAction"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.wideGap
            active: root.action !== null
            visible: active
            sourceComponent: root.action
        }
    }
}
