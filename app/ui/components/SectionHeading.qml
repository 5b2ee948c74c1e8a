// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import TovoKesta

// A section's heading in a panel: black-weight ink in the section title size, a heading to
// assistive tools.
Label {
    readonly property int assistiveRole: Accessible.Heading
    font.pixelSize: Theme.sectionTitleSize
    font.weight: Font.Black
}
