// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TovoKesta

// The top bar of the tab pages and the error screen: "🛒", the wordmark and the page title on
// one line cut with an ellipsis, then the actions at the trailing end.
ToolBar {
    id: bar

    Accessible.name: bar.title

    property string title
    // Controls placed at the trailing end; none by default.
    default property alias actions: actionRow.data

    implicitHeight: Theme.appBarHeight
    leftPadding: Theme.pageMargin
    rightPadding: Theme.gap
    background: Rectangle {
        color: Theme.appBarBackground

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Theme.appBarBorderWidth
            color: Theme.appBarBorder
        }
    }

    contentItem: RowLayout {
        spacing: Theme.gap
        Emoji {
            text: "🛒"
            size: Theme.emojiBarSize
        }
        // One line cut from its end: the page title gives way first, the wordmark only once
        // no room is left for any of the title.
        Item {
            id: titleLine

            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitWidth: wordmark.implicitWidth + title.implicitWidth
            implicitHeight: Math.max(wordmark.implicitHeight, title.implicitHeight)

            Label {
                id: wordmark
                objectName: "appBarWordmark"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, titleLine.width)
                text: Wordmark.markup(Theme.accent)
                textFormat: Text.StyledText
                // The markup is not what a screen reader reads.
                Accessible.name: Wordmark.text
                font.pixelSize: Theme.wordmarkSize
                font.weight: Font.Black
                font.letterSpacing: -0.5
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                id: title
                objectName: "appBarTitle"
                x: wordmark.width
                width: Math.max(0, titleLine.width - wordmark.width)
                visible: width > 0
                anchors.baseline: wordmark.baseline
                text: Wordmark.titleAfter(bar.title)
                Accessible.name: bar.title
                color: Theme.muted
                font.pixelSize: Theme.leadSize
                font.weight: Font.Bold
                font.letterSpacing: -0.5
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        RowLayout {
            id: actionRow
            objectName: "appBarActions"
            spacing: 0
        }
    }
}
