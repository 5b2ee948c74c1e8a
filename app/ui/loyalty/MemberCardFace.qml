// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Shapes

// The member card's face: a rounded card filled with a gradient from its top left corner to
// its bottom right, drawn with multisampling for smooth corners.
Shape {
    id: face
    objectName: "memberCardFace"

    property real corner
    property color startColor
    property color endColor

    layer.enabled: true
    layer.samples: 4

    ShapePath {
        strokeColor: "transparent"
        fillGradient: LinearGradient {
            x1: 0
            y1: 0
            x2: face.width
            y2: face.height
            GradientStop {
                position: 0
                color: face.startColor
            }
            GradientStop {
                position: 1
                color: face.endColor
            }
        }
        startX: face.corner
        startY: 0
        PathLine { x: face.width - face.corner; y: 0 }
        PathArc {
            x: face.width; y: face.corner
            radiusX: face.corner; radiusY: face.corner
        }
        PathLine { x: face.width; y: face.height - face.corner }
        PathArc {
            x: face.width - face.corner; y: face.height
            radiusX: face.corner; radiusY: face.corner
        }
        PathLine { x: face.corner; y: face.height }
        PathArc {
            x: 0; y: face.height - face.corner
            radiusX: face.corner; radiusY: face.corner
        }
        PathLine { x: 0; y: face.corner }
        PathArc {
            x: face.corner; y: 0
            radiusX: face.corner; radiusY: face.corner
        }
    }
}
