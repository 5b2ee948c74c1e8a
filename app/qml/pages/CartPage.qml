import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// The Cart tab.
TabPage {
    id: page

    pageTitle: "Cart"
}
