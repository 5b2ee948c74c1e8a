// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import TovoKesta

// The style's button. Its variants, each with every state drawn here:
// - filled (`highlighted`): a white label on `palette.button` (the accent unless set), shaded
//   under the pointer, dimmed while pressed, the line colour while disabled; its focus ring
//   stands outside the fill, which the ring could not stand out from;
// - outlined (the default): an accentDeep label inside a 1-wide line, cream while pressed;
// - text (`flat`): an accentDeep label, tinted under the pointer and while pressed, as a
//   dialog's buttons;
// - icon (`display: AbstractButton.IconOnly`): `icon.name` from the icon font in `icon.color`,
//   with `text` as its tooltip and its name. Flat, it is a round tint while under the pointer,
//   focused or pressed; else a round frame, cream while pressed.
// A `destructive` outlined or text button (one that wipes data) has its label and line in
// danger. The labels are drawn smaller to fit a narrow window before they are cut with an ellipsis.
// Tab and a click give the button the focus; Space (the template's own key), Return and Enter
// press it, and so does an assistive tool's press action.
T.Button {
    id: control

    property bool destructive: false

    readonly property bool iconOnly: display === T.AbstractButton.IconOnly
    readonly property bool textOnly: flat && !iconOnly
    readonly property bool filled: highlighted && !iconOnly
    // Under the pointer, pressed or focused: what a flat button shows as its tint.
    readonly property bool tinted: enabled && (down || hovered || (iconOnly && visualFocus))

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.onPressAction: clicked()
    Accessible.name: iconOnly ? text : SpokenTexts.spokenText(text)

    topInset: textOnly ? Theme.textButtonInset : 0
    bottomInset: topInset
    padding: iconOnly ? Theme.iconButtonPadding : Theme.buttonPadding
    horizontalPadding: iconOnly ? padding : Theme.buttonHorizontalPadding
    font.pixelSize: textOnly ? Theme.textButtonLabelSize : Theme.buttonLabelSize
    font.weight: textOnly ? Theme.textButtonLabelWeight : Theme.buttonLabelWeight
    font.capitalization: Font.MixedCase
    palette.button: Theme.filledButtonBackground
    icon.width: Theme.iconSize
    icon.height: Theme.iconSize
    icon.color: Theme.ink

    T.ToolTip.text: iconOnly ? text : ""
    T.ToolTip.visible: iconOnly && (hovered || visualFocus)
    T.ToolTip.delay: Theme.toolTipDelayMs

    // The label, or the icon font's glyph named by `icon.name`.
    contentItem: Text {
        renderTypeQuality: Theme.textRenderQuality
        text: control.iconOnly ? control.icon.name : control.text
        textFormat: Text.PlainText
        font: control.iconOnly ? Qt.font({ family: Theme.iconFamily,
                                           pixelSize: control.icon.width })
                               : control.font
        color: control.iconOnly ? control.icon.color
             : control.filled ? Theme.filledButtonForeground
             : control.destructive ? Theme.danger
             : control.flat ? Theme.textButtonForeground : Theme.outlinedButtonForeground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: control.flat || control.iconOnly ? Text.FixedSize : Text.HorizontalFit
        minimumPixelSize: Theme.buttonLabelMinimumSize
        elide: control.iconOnly ? Text.ElideNone : Text.ElideRight
        Accessible.ignored: control.iconOnly
    }

    // Placed and sized by the control, inside its insets.
    background: Rectangle {
        implicitWidth: control.iconOnly ? Theme.touchTarget : Theme.buttonMinimumWidth
        implicitHeight: control.iconOnly ? Theme.touchTarget
                      : control.flat ? Theme.textButtonHeight : Theme.buttonHeight
        readonly property bool tintOnly: control.flat && control.iconOnly
        readonly property color tint: !control.tinted ? "transparent"
                                    : control.down ? Theme.pressTint : Theme.hoverTint

        radius: control.iconOnly ? height / 2 : control.flat ? Theme.textButtonRadius
                                                             : Theme.controlRadius
        opacity: control.filled && control.down ? Theme.pressedFillOpacity : 1
        color: control.filled ? (!control.enabled ? Theme.line
                                 : control.hovered && !control.down
                                   ? Qt.tint(control.palette.button, Theme.hoverShade)
                                   : control.palette.button)
             : tintOnly ? "transparent"
             : control.flat ? tint
             : control.down ? Theme.pressedFill : "transparent"
        border.width: !control.flat && !control.filled
                      ? (control.visualFocus ? Theme.focusLineWidth
                                             : control.iconOnly ? 0 : Theme.outlineWidth)
                      : 0
        border.color: control.visualFocus ? Theme.focusRing
                    : control.destructive ? Theme.danger : Theme.outlinedButtonBorder
        Behavior on color {
            enabled: control.textOnly
            ColorAnimation { duration: Theme.tintFadeMs }
        }

        // A flat icon's tint: a circle round the icon, as wide as the diagonal of a square
        // half the button's height.
        Rectangle {
            visible: parent.tintOnly
            width: parent.height / 2 * Math.SQRT2
            height: width
            x: Math.round((parent.width - width) / 2)
            y: Math.round((parent.height - height) / 2)
            radius: width / 2
            color: parent.tint
            Behavior on color { ColorAnimation { duration: Theme.tintFadeMs } }
        }

        // The ring of a filled button, outside it with a gap; and of a text button, over it.
        Rectangle {
            objectName: control.filled ? "outsideFocusRing" : "focusRing"
            readonly property real offset: control.filled
                                           ? Theme.focusLineWidth + Theme.focusRingGap : 0

            x: -offset
            y: -offset
            width: parent.width + 2 * offset
            height: parent.height + 2 * offset
            radius: control.filled ? parent.radius + offset : Theme.controlRadius
            visible: control.visualFocus && (control.filled || control.textOnly)
            color: "transparent"
            border.width: Theme.focusLineWidth
            border.color: Theme.focusRing
        }
    }
}
