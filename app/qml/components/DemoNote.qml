import QtQuick
import TovoKesta

// A short reminder that the shop is a demonstration: muted, 12.5 high, lines 1.4 × the size.
Text {
    readonly property real size: 12.5

    color: Theme.muted
    font.pointSize: Widgets.pointSize(size)
    lineHeightMode: Text.FixedHeight
    lineHeight: 1.4 * size
    wrapMode: Text.Wrap
}
