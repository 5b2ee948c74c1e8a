// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TovoKesta

// The app's single-line text input with its hint, and an error text under it when set; while
// the error shows the input's line is danger, focused or not.
ColumnLayout {
    id: field

    property alias text: input.text
    property alias hint: input.placeholderText
    // Shown under the input in danger; none when empty.
    property string errorText
    // The error's line keeps its room while no error shows, so that an error appearing or going
    // away moves nothing below the field.
    property bool keepsErrorRoom: false
    // The keyboard type: Qt.ImhEmailCharactersOnly, Qt.ImhDigitsOnly, ...
    property alias inputMethodHints: input.inputMethodHints
    // What assistive tools call the input; the hint unless set.
    property string accessibleName: input.placeholderText
    readonly property alias input: input

    spacing: Theme.tinyGap
    TextField {
        id: input
        objectName: "textInput"

        Layout.fillWidth: true
        error: field.errorText.length > 0
        Accessible.name: field.accessibleName
        // The error while it shows, and that the field is empty with its hint: the control
        // would put its hint here as if it were the value.
        readonly property string assistiveDescription:
            SpokenTexts.textFieldDescription(text, placeholderText, field.errorText)
        Accessible.description: assistiveDescription
    }
    Label {
        objectName: "textInputError"
        Layout.fillWidth: true
        visible: field.keepsErrorRoom || field.errorText.length > 0
        opacity: field.errorText.length > 0 ? 1 : 0
        text: field.errorText
        Accessible.ignored: text.length === 0
        color: Theme.danger
        font.pixelSize: Theme.captionSize
        wrapMode: Text.Wrap
    }
}
