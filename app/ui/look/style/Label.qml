// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import TovoKesta

// The style's text, the one home of the text look: ink, plain (catalogue and typed texts show
// as written, never as markup), its glyphs drawn at the screen's quality. To assistive tools a
// static text named by what it shows, whether or not they are connected yet; a text whose
// meaning its control or card already tells sets `Accessible.ignored`, and a heading says so
// with `assistiveRole` (the label puts its own role back over `Accessible.role`).
T.Label {
    renderTypeQuality: Theme.textRenderQuality
    textFormat: Text.PlainText
    color: Theme.bodyText
    Accessible.name: text
}
