import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// The Account tab.
TabPage {
    id: page

    pageTitle: "Account"
}
