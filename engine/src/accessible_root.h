// SPDX-License-Identifier: MIT
#pragma once
// The application's accessibility root, as screen readers see it (AT-SPI on Linux).

namespace tk {

// Makes the application's accessible root list the engine's views. Qt's own root lists only
// the accessible roots of top-level windows; a view is a child window of a hidden container of
// the engine's, which has no accessible interface, so the view would not be reached at all.
// This root lists, for every top-level window without an accessible root of its own, the
// accessible roots of its child windows instead. Takes effect when installed before the
// application's accessible interface is first asked for; installing twice does nothing.
void installAccessibleRoot();

}  // namespace tk
