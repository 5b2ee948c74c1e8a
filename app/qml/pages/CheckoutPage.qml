import QtQuick
import QtQuick.Controls.Material
import TovoKesta

// The checkout, pushed over the main frame by the cart page.
Page {
    id: page

    background: Rectangle { color: Theme.pageBackground }
    header: PushedPageBar { title: "Checkout" }
}
