import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// The Shop tab.
TabPage {
    id: page

    pageTitle: "Shop"
}
