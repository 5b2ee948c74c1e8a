// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// Shown when the catalogue or the stored state could not be loaded; "Try again" loads both
// again.
Page {
    id: screen

    required property TovoKestaAppState appState

    background: Rectangle { color: Theme.pageBackground }
    header: TkAppBar { title: "Shop" }

    EmptyState {
        anchors.fill: parent
        emoji: "📡"
        title: "Could not load the catalog"
        message: screen.appState.errorMessage
        action: Component {
            FilledButton {
                text: "Try again"
                onClicked: screen.appState.retry()
            }
        }
    }
}
