import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// The Loyalty tab.
TabPage {
    id: page

    pageTitle: "Loyalty"
}
