// SPDX-License-Identifier: MIT
#pragma once
// A gradient along a box's diagonal, drawn as a straight gradient across a turned strip.

namespace tk {

// A rectangle centred on a width × height box and turned by `angleDegrees` (clockwise, as Qt
// Quick turns items), so that its length runs along the diagonal from the top-left corner to
// the bottom-right one, and thick enough to cover the whole box. A gradient across its length
// then runs from that corner to the other. It is `kDiagonalStripOverhang` pixels longer than
// the diagonal at each end, so that an antialiased edge never leaves a corner pixel out.
struct DiagonalStrip {
    double length = 0;
    double thickness = 0;
    double angleDegrees = 0;
};

inline constexpr double kDiagonalStripOverhang = 2;

// An empty box (no width or no height) has an empty strip.
DiagonalStrip diagonalStrip(double width, double height);

}  // namespace tk
