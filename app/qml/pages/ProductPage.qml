import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// One product in full, pushed over the main frame.
Page {
    id: page

    required property string slug

    background: Rectangle { color: Theme.pageBackground }
    header: PushedPageBar { title: page.slug }
}
