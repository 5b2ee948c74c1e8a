// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import TovoKesta

// Shown when the catalogue or the stored state could not be loaded.
Page {
    id: screen

    property string message

    signal retry

    background: Rectangle { color: Theme.pageBackground }
    header: TkAppBar { title: "Shop" }

    EmptyState {
        anchors.fill: parent
        emoji: "📡"
        title: "Could not load the catalog"
        message: screen.message
        action: Component {
            Button {
                highlighted: true
                text: "Try again"
                onClicked: screen.retry()
            }
        }
    }
}
