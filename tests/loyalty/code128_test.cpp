// SPDX-License-Identifier: MIT
// Code 128 symbols from zint and their bars laid on whole device pixels.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "ui/loyalty/barcode_item.h"
#include "ui/loyalty/code128.h"

namespace tk {
namespace {

// The symbol's modules as '1' (bar) and '0' (space).
std::string moduleString(const Code128Symbol& symbol) {
    std::string modules(std::size_t(symbol.modules), '0');
    for (const BarRun& bar : symbol.bars)
        for (int m = bar.start; m < bar.start + bar.width; ++m) modules.at(std::size_t(m)) = '1';
    return modules;
}

constexpr const char* kStartB = "11010010000";
constexpr const char* kStartC = "11010011100";
constexpr const char* kStop = "1100011101011";

TEST(Code128, PicksTheShortestCodeSetsAndEndsWithTheStopPattern) {
    const struct {
        const char* data;
        int dataSymbols;
        const char* start;
    } cases[] = {
        {"004217913358", 6, kStartC},  // twelve digits: six digit pairs in code set C
        {"12", 1, kStartC},            // one pair in C beats two characters in B
        {"ABC", 3, kStartB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const Code128Symbol symbol = encodeCode128(c.data);
        // Start, data symbols and check symbol are 11 modules each; the stop pattern 13.
        EXPECT_EQ(symbol.modules, 11 * (c.dataSymbols + 2) + 13);
        const std::string modules = moduleString(symbol);
        EXPECT_EQ(modules.substr(0, 11), c.start);
        EXPECT_EQ(modules.substr(modules.size() - 13), kStop);
    }
}

TEST(Code128, EmptyDataGivesNoSymbol) {
    const Code128Symbol symbol = encodeCode128("");
    EXPECT_EQ(symbol.modules, 0);
    EXPECT_TRUE(symbol.bars.empty());
    EXPECT_TRUE(snappedBars(symbol, 0.0, 300.0, 1.0).empty());
}

TEST(Code128, QuietZoneIsTenModulesButNeverBelowTheMinimum) {
    EXPECT_DOUBLE_EQ(quietZoneWidth(363.0, 101, 12.0), 30.0);  // 121 modules in all
    EXPECT_DOUBLE_EQ(quietZoneWidth(121.0, 101, 12.0), 12.0);
    EXPECT_DOUBLE_EQ(quietZoneWidth(363.0, 0, 12.0), 12.0);  // no symbol
}

TEST(BarcodeBars, EveryModuleTakesTheSameWholeDevicePixelsAndTheSymbolIsCentred) {
    const Code128Symbol symbol = encodeCode128("004217913358");
    ASSERT_EQ(symbol.bars.front().start, 0);
    ASSERT_EQ(symbol.bars.back().start + symbol.bars.back().width, symbol.modules);
    // Widths from the member card at the narrowest window to a wide one.
    for (double width : {232.0, 290.6, 303.5, 1100.0}) {
        for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
            for (double sceneX : {0.0, 37.3, 52.8}) {
                SCOPED_TRACE("width " + std::to_string(width) + ", ratio " +
                             std::to_string(ratio) + ", x " + std::to_string(sceneX));
                const auto bars = snappedBars(symbol, sceneX, width, ratio);
                ASSERT_EQ(bars.size(), symbol.bars.size());
                const double first = std::round(sceneX * ratio);
                const double last = std::round((sceneX + width) * ratio);
                const double module = std::floor((last - first) / symbol.modules);
                ASSERT_GE(module, 1.0);
                const double start = (sceneX + bars.front().left) * ratio;
                for (std::size_t i = 0; i < bars.size(); ++i) {
                    const double left = (sceneX + bars[i].left) * ratio;
                    const double right = (sceneX + bars[i].right) * ratio;
                    EXPECT_NEAR(left, std::round(left), 1e-6);
                    EXPECT_NEAR(right, std::round(right), 1e-6);
                    EXPECT_NEAR(left - start, symbol.bars[i].start * module, 1e-6);
                    EXPECT_NEAR(right - left, symbol.bars[i].width * module, 1e-6);
                }
                const double end = (sceneX + bars.back().right) * ratio;
                EXPECT_NEAR(end - start, symbol.modules * module, 1e-6);
                // The same room on both sides, give or take the odd device pixel.
                EXPECT_LE(std::abs((start - first) - (last - end)), 1.0 + 1e-6);
            }
        }
    }
}

TEST(BarcodeBars, NarrowerThanOnePixelPerModuleSpreadsTheBarsOnDevicePixels) {
    const Code128Symbol symbol = encodeCode128("004217913358");
    const double width = 80.4;  // under 101 device pixels at ratio 1
    const auto bars = snappedBars(symbol, 3.3, width, 1.0);
    ASSERT_FALSE(bars.empty());
    double previousRight = -1.0;
    for (const BarSpan& bar : bars) {
        for (double edge : {bar.left, bar.right}) {
            EXPECT_NEAR(3.3 + edge, std::round(3.3 + edge), 1e-9);
            EXPECT_GE(edge, -0.5);
            EXPECT_LE(edge, width + 0.5);
        }
        EXPECT_GE(bar.left, previousRight);  // neighbours may touch, never overlap
        previousRight = bar.right;
    }
}

TEST(BarcodeBars, RowsSnapToDevicePixels) {
    for (double ratio : {1.0, 1.25, 1.5, 2.0}) {
        const BarSpan rows = snappedSpan(10.3, 40.0, ratio);
        for (double edge : {rows.left, rows.right}) {
            const double device = (10.3 + edge) * ratio;
            EXPECT_NEAR(device, std::round(device), 1e-9) << ratio;
        }
        EXPECT_NEAR(rows.right - rows.left, 40.0, 1.0 / ratio) << ratio;
    }
}

}  // namespace
}  // namespace tk
