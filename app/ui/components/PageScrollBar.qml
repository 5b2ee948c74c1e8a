// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls

// The vertical scroll bar of a page, along the window's right edge. It takes presses only
// while it has something to scroll and the pointer is over it, which is when the Material
// style shows it. Elsewhere on that edge a press, and any touch, reaches the tab page's side
// menu, which opens with a drag from the edge: an unseen scroll bar never takes that drag.
ScrollBar {
    interactive: size < 1.0 && (hovered || pressed)
    Accessible.name: "Scroll the page"
}
