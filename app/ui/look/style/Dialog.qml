// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import TovoKesta

// The style's dialog: a white card with the card corners and no shadow, its title in bold ink
// above the content, over a dimmed window. It grows and fades in, and
// shrinks and fades out.
T.Dialog {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth,
                            implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))

    padding: Theme.dialogPadding
    topPadding: Theme.dialogTopPadding

    enter: Transition {
        NumberAnimation { property: "scale"; from: 0.9; to: 1.0; easing.type: Easing.OutQuint; duration: Theme.dialogScaleMs }
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; easing.type: Easing.OutCubic; duration: Theme.dialogFadeMs }
    }
    exit: Transition {
        NumberAnimation { property: "scale"; from: 1.0; to: 0.9; easing.type: Easing.OutQuint; duration: Theme.dialogScaleMs }
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; easing.type: Easing.OutCubic; duration: Theme.dialogFadeMs }
    }

    background: Rectangle {
        color: Theme.dialogBackground
        radius: Theme.cardRadius
    }
    header: Label {
        text: control.title
        visible: control.title.length > 0
        elide: Label.ElideRight
        padding: Theme.dialogPadding
        bottomPadding: 0
        font.bold: true
        font.pixelSize: Theme.dialogTitleSize
    }

    T.Overlay.modal: Rectangle {
        color: Theme.dialogDim
        Behavior on opacity { NumberAnimation { duration: Theme.dialogFadeMs } }
    }
    T.Overlay.modeless: Rectangle {
        color: Theme.dialogDim
        Behavior on opacity { NumberAnimation { duration: Theme.dialogFadeMs } }
    }
}
