// SPDX-License-Identifier: MIT
import QtQuick
import TovoKesta

// A section's heading in a panel: black-weight ink in the section title size, a heading to
// assistive tools. A text rather than the style's Label, which would put its own role over
// the heading's.
Text {
    renderTypeQuality: Theme.textRenderQuality
    textFormat: Text.PlainText
    Accessible.role: Accessible.Heading
    Accessible.name: text
    color: Theme.ink
    font.pixelSize: Theme.sectionTitleSize
    font.weight: Font.Black
}
