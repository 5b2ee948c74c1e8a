// SPDX-License-Identifier: MIT
import QtQuick
import TovoKesta

// A short reminder that the shop is a demonstration: muted, 12.5 high, lines 1.4 × the size.
ExactText {
    size: Theme.noteSize
    lineHeight: 1.4
    color: Theme.muted
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    wrapMode: Text.Wrap
}
