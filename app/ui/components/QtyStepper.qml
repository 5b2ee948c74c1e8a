// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import TovoKesta

// Minus, the quantity and plus. The stepper never changes the quantity itself: each button
// asks its owner for one less or one more, and the owner's state (which holds the exact 64-bit
// quantity and the enabling rules) gives the new text and enabled states.
Rectangle {
    id: stepper

    // The quantity as a decimal number.
    property string qtyText
    property bool minusEnabled: true
    property bool plusEnabled: true
    // What assistive tools call the stepper and its buttons, and its value: the quantity.
    property string accessibleName
    property string decreaseName
    property string increaseName
    // What the buttons say after each press: the new quantity, unless set.
    property string valueDescription: SpokenTexts.quantityDescription(qtyText)
    property real value

    Accessible.role: Accessible.SpinBox
    Accessible.name: accessibleName
    Accessible.onDecreaseAction: if (minusEnabled) decreased()
    Accessible.onIncreaseAction: if (plusEnabled) increased()

    signal decreased()
    signal increased()

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    color: Theme.white
    border.color: Theme.line
    border.width: Theme.outlineWidth
    radius: Theme.controlRadius

    component StepButton: ButtonBase {
        id: button

        property string iconName

        implicitWidth: Theme.stepperButtonSize
        implicitHeight: Theme.stepperButtonSize
        // Heard after every press, while the button keeps the focus.
        Accessible.description: stepper.valueDescription

        contentItem: Icon {
            name: button.iconName
            size: Theme.smallIconSize
            color: button.enabled ? Theme.accentDeep : Theme.line
        }
        background: ButtonFrame { control: button }
    }

    Row {
        id: row

        StepButton {
            objectName: "minus"
            iconName: "remove"
            enabled: stepper.minusEnabled
            Accessible.name: stepper.decreaseName
            onClicked: stepper.decreased()
        }
        Label {
            objectName: "qty"
            Accessible.ignored: true
            width: Math.max(Theme.stepperButtonSize, implicitWidth)
            height: parent.height
            text: stepper.qtyText
            font.pixelSize: Theme.leadSize
            font.weight: Font.Black
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        StepButton {
            objectName: "plus"
            iconName: "add"
            enabled: stepper.plusEnabled
            Accessible.name: stepper.increaseName
            onClicked: stepper.increased()
        }
    }
}
