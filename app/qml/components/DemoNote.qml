import QtQuick
import TovoKesta

// A short reminder that the shop is a demonstration.
Text {
    color: Theme.muted
    font.pixelSize: 13
    lineHeight: 1.4
    wrapMode: Text.Wrap
}
