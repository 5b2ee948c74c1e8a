import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// The side menu of the four tab pages: a white drawer from the end edge.
Drawer {
    id: drawer

    edge: Qt.RightEdge
    width: 304
    height: parent ? parent.height : 0

    background: Rectangle { color: "white" }
}
