// SPDX-License-Identifier: MIT
#pragma once
// Code 128 symbols for the member card: the dark bars of a symbol as runs of modules, from
// zint. The encoder picks the code sets that give the shortest symbol, so all-digit data is
// set in code set C; there is no FNC1 prefix and no human-readable text.
#include <string_view>
#include <vector>

namespace tk {

struct BarRun {
    int start = 0;  // first module of the bar, counted from the symbol's left edge
    int width = 0;  // in modules
};

struct Code128Symbol {
    int modules = 0;  // the symbol's whole width in modules; 0 when there is nothing to draw
    std::vector<BarRun> bars;
};

// The symbol for `data` taken as bytes; an empty symbol for empty data or data zint refuses.
Code128Symbol encodeCode128(std::string_view data);

// Scanners want ten modules of blank space on each side of a Code 128 symbol.
inline constexpr int kQuietZoneModules = 10;
// The margin on each side of a symbol of `modules` modules that leaves it that quiet zone when
// the symbol and both margins share `outerWidth`; never less than `minimum`.
double quietZoneWidth(double outerWidth, int modules, double minimum);

}  // namespace tk
