// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TovoKesta

// The plain top bar of a page pushed over the main frame: the back control, then the title
// cut with an ellipsis. The back control closes the page.
ToolBar {
    id: bar

    property string title
    property int titleSize: Theme.sectionTitleSize
    property int titleWeight: Font.Black

    implicitHeight: Theme.appBarHeight
    leftPadding: Theme.tinyGap
    rightPadding: Theme.pageMargin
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
        spacing: Theme.tinyGap
        Button {
            objectName: "backButton"
            flat: true
            display: AbstractButton.IconOnly
            text: "Back"
            icon.name: "arrow_back"
            onClicked: Navigation.back()
        }
        Label {
            objectName: "pageTitle"
            Layout.fillWidth: true
            text: bar.title
            font.pixelSize: bar.titleSize
            font.weight: bar.titleWeight
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
