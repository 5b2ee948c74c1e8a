// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import TovoKesta

// The style's text: ink in the body size, its glyphs drawn at the screen's quality. Catalogue
// and typed texts show as written, so a page that wants markup asks for it.
T.Label {
    renderTypeQuality: Theme.textRenderQuality
    color: Theme.bodyText
}
