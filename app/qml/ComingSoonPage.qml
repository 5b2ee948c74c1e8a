import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// A tab page whose content is not built yet: its top bar and a plain notice.
Page {
    id: page

    property string pageTitle

    background: Rectangle { color: Theme.pageBackground }
    header: TkAppBar { title: page.pageTitle }

    EmptyState {
        anchors.fill: parent
        emoji: "🚧"
        title: "Coming soon"
        message: "This page is not built yet."
    }
}
