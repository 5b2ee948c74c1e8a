// SPDX-License-Identifier: MIT
#pragma once
// The smallest window the app lays out fully, in logical pixels: the Shop grid keeps its two
// columns, the checkout's step pills and the member card's barcode fit.

namespace tk {

inline constexpr int kMinimumWindowWidth = 360;
inline constexpr int kMinimumWindowHeight = 480;

}  // namespace tk
