import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// Minus, the quantity and plus. The stepper never changes `qty` itself: each button reports
// the wanted quantity through `changed`, and the owner sets `qty`.
Rectangle {
    id: stepper

    property int qty
    // 0: minus never disables.
    property int min: 0

    signal changed(int wanted)

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    color: Theme.white
    border.color: Theme.line
    border.width: 1
    radius: 10

    component StepButton: AbstractButton {
        id: button

        property string iconName

        implicitWidth: 34
        implicitHeight: 34
        focusPolicy: Qt.StrongFocus
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Accessible.onPressAction: clicked()

        contentItem: Icon {
            name: button.iconName
            size: 18
            color: button.enabled ? Theme.accentDeep : Theme.line
        }
        background: Rectangle {
            radius: 10
            color: button.down ? Theme.cream : "transparent"
            border.width: button.visualFocus ? 2 : 0
            border.color: Theme.accent
        }
    }

    Row {
        id: row

        StepButton {
            objectName: "minus"
            iconName: "remove"
            enabled: Widgets.stepperMinusEnabled(stepper.qty, stepper.min)
            Accessible.name: qsTr("Decrease quantity")
            onClicked: stepper.changed(stepper.qty - 1)
        }
        Text {
            objectName: "qty"
            width: 34
            height: parent.height
            text: stepper.qty
            color: Theme.ink
            font.pixelSize: 15
            font.weight: Font.Black
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        StepButton {
            objectName: "plus"
            iconName: "add"
            enabled: Widgets.stepperPlusEnabled(stepper.qty)
            Accessible.name: qsTr("Increase quantity")
            onClicked: stepper.changed(stepper.qty + 1)
        }
    }
}
