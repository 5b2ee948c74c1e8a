// SPDX-License-Identifier: MIT
#include "ui/loyalty/code128.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <zint.h>

namespace tk {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

Code128Symbol encodeCode128(std::string_view data) {
    if (data.empty()) return {};
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) return {};
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = DATA_MODE;
    symbol->show_hrt = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    if (ZBarcode_Encode(symbol.get(), bytes, int(data.size())) >= ZINT_ERROR) return {};
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) return {};
    if (symbol->width <= 0 || symbol->vector->width <= 0) return {};

    // The vector output places bars in its own units; one module is the total width over the
    // module count (no quiet zones, border or text are added).
    const double unit = double(symbol->vector->width) / symbol->width;
    Code128Symbol result;
    result.modules = symbol->width;
    for (const zint_vector_rect* rect = symbol->vector->rectangles; rect; rect = rect->next) {
        const int start = int(std::lround(rect->x / unit));
        const int end = int(std::lround((rect->x + rect->width) / unit));
        if (end > start) result.bars.push_back({start, end - start});
    }
    return result;
}

double quietZoneWidth(double outerWidth, int modules, double minimum) {
    if (modules <= 0 || outerWidth <= 0.0) return minimum;
    return std::max(minimum, outerWidth * kQuietZoneModules / (modules + 2 * kQuietZoneModules));
}

}  // namespace tk
