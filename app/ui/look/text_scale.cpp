// SPDX-License-Identifier: MIT
#include "ui/look/text_scale.h"

#include <cmath>

namespace tk {

// Holds the arithmetic for text sizes: a layout factor, a glyph size and a shrinking scale, each
// from its arguments alone.
int textDrawScale(double size) {
    constexpr int kLargest = 8;
    for (int factor = 1; factor < kLargest; ++factor) {
        const double scaled = size * factor;
        // The tolerance absorbs floating-point error: 13.2 first comes out whole at factor 5, as
        // 66.
        if (std::abs(scaled - std::round(scaled)) < 1e-6) return factor;
    }
    return kLargest;
}

int textRenderQuality(double devicePixelRatio) {
    const double ratio =
        devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1;
    // The small subtraction keeps a product a hair above a whole number from rounding up a pixel.
    return int(std::ceil(kLargestTextPixels * ratio - 1e-9));
}

double fitScale(double natural, double room) {
    if (room <= 0) return 0;
    // A width of 200 in a room of 150 gives 0.75.
    return natural > room ? room / natural : 1;
}

}  // namespace tk
