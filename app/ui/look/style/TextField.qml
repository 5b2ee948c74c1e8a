// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import TovoKesta

// The style's single-line text input: filled with paper inside a 1-wide line that turns into a
// 2-wide accent line while focused, the hint in muted while it is empty, an accent cursor that
// blinks. While it shows an `error` its line is danger, focused or not, so the customer keeps
// seeing it while typing the mend.
T.TextField {
    id: control

    property bool error: false

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || Math.max(contentWidth, hint.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             hint.implicitHeight + topPadding + bottomPadding)

    topPadding: Theme.textFieldVerticalPadding
    bottomPadding: topPadding
    leftPadding: Theme.textFieldHorizontalPadding
    rightPadding: leftPadding
    font.pixelSize: Theme.textFieldTextSize
    color: Theme.ink
    placeholderTextColor: Theme.muted
    selectionColor: Theme.accent
    selectedTextColor: Theme.white
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true

    cursorDelegate: Rectangle {
        id: cursor

        color: Theme.accent
        width: Theme.cursorWidth
        visible: control.activeFocus && !control.readOnly
                 && control.selectionStart === control.selectionEnd

        Connections {
            target: control
            // A moving cursor stays shown.
            function onCursorPositionChanged() {
                cursor.opacity = 1
                blink.restart()
            }
        }
        Timer {
            id: blink
            running: control.activeFocus && !control.readOnly && interval !== 0
            repeat: true
            interval: Qt.styleHints.cursorFlashTime / 2
            onTriggered: cursor.opacity = cursor.opacity === 0 ? 1 : 0
            onRunningChanged: cursor.opacity = 1
        }
    }

    Text {
        id: hint
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        textFormat: Text.PlainText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        elide: Text.ElideRight
        renderType: control.renderType
        visible: !control.length && !control.preeditText
                 && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
    }

    background: Rectangle {
        objectName: "textInputFrame"
        implicitWidth: Theme.textFieldMinimumWidth
        implicitHeight: Theme.textFieldHeight
        radius: Theme.controlRadius
        color: Theme.textFieldFill
        border.width: control.activeFocus ? Theme.focusLineWidth : Theme.textFieldBorderWidth
        border.color: control.error ? Theme.danger
                    : control.activeFocus ? Theme.textFieldFocusBorder : Theme.textFieldBorder
    }
}
