// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import TovoKesta

// The style's text: ink, plain (catalogue and typed texts show as written, never as markup),
// its glyphs drawn at the screen's quality. To assistive tools a static text named by its text.
T.Label {
    renderTypeQuality: Theme.textRenderQuality
    textFormat: Text.PlainText
    color: Theme.bodyText
}
