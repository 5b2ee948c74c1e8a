// SPDX-License-Identifier: MIT
#include "ui/components/diagonal_strip.h"

#include <cmath>
#include <numbers>

namespace tk {

DiagonalStrip diagonalStrip(double width, double height) {
    if (!(width > 0) || !(height > 0)) return {};
    const double diagonal = std::hypot(width, height);
    // The box's extent across the diagonal: both other corners lie width·height/diagonal from it.
    return {diagonal + 2 * kDiagonalStripOverhang, 2 * width * height / diagonal,
            std::atan2(height, width) * 180 / std::numbers::pi};
}

}  // namespace tk
