// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import TovoKesta

// The plain top bar of a page pushed over the main frame: the back control, then the title
// cut with an ellipsis. The back control closes the page.
ToolBar {
    id: bar

    property string title
    property int titleSize: 18
    property int titleWeight: Font.Black

    implicitHeight: 56
    leftPadding: 4
    rightPadding: 16
    Material.elevation: 0
    Material.foreground: Theme.appBarForeground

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
        spacing: 4

        IconButton {
            objectName: "backButton"
            hint: "Back"
            iconName: "arrow_back"
            onClicked: Navigation.back()
        }
        Text {
            renderTypeQuality: Theme.textRenderQuality
            objectName: "pageTitle"
            Accessible.name: text
            Layout.fillWidth: true
            text: bar.title
            textFormat: Text.PlainText
            color: Theme.ink
            font.pixelSize: bar.titleSize
            font.weight: bar.titleWeight
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
