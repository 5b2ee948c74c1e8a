// SPDX-License-Identifier: MIT
#include <cmath>
#include <iomanip>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/catalog.h"

namespace {

struct MoneyCase {
    // The value under test is the double nearest to the literal, which may lie just above or below
    // the decimal written in the row. The rounding suites depend on that difference.
    double amount;
    const char* text;
};

// Seventeen digits identify any double. The row 2.675 is reported as 2.6749999999999998, which
// shows why it rounds down; the stream's default six digits would print 2.675 and make the
// expected text look wrong.
void PrintTo(const MoneyCase& c, std::ostream* os) {
    *os << std::setprecision(17) << c.amount << " -> " << c.text;
}

class MoneyTest : public testing::TestWithParam<MoneyCase> {};

// The one body behind all the suites below, which differ only in the rounding or range they probe.
// The whole text must match, sign and currency symbol included.
TEST_P(MoneyTest, WritesEuroText) {
    EXPECT_EQ(tk::money(GetParam().amount), GetParam().text);
}

// The minus sign stands after the euro sign, as in €-3.00, and thousands are not separated. 1e20
// is still written out in full digits.
INSTANTIATE_TEST_SUITE_P(PlainAmounts, MoneyTest,
                         testing::Values(MoneyCase{12.5, "€12.50"}, MoneyCase{0, "€0.00"},
                                         MoneyCase{1234.567, "€1234.57"}, MoneyCase{-3, "€-3.00"},
                                         MoneyCase{-1.5, "€-1.50"}, MoneyCase{7, "€7.00"},
                                         MoneyCase{0.1, "€0.10"},
                                         MoneyCase{1e20, "€100000000000000000000.00"}));

// Exact halves round away from zero, where printf-style rounding would pick the even digit.
INSTANTIATE_TEST_SUITE_P(ExactHalves, MoneyTest,
                         testing::Values(MoneyCase{0.125, "€0.13"}, MoneyCase{0.375, "€0.38"},
                                         MoneyCase{0.625, "€0.63"}, MoneyCase{1.125, "€1.13"},
                                         MoneyCase{-0.125, "€-0.13"}, MoneyCase{-1.125, "€-1.13"},
                                         MoneyCase{1099511627775.125, "€1099511627775.13"}));

// Decimal halves that are not exact doubles round by the side of the half they lie on.
INSTANTIATE_TEST_SUITE_P(InexactHalves, MoneyTest,
                         testing::Values(MoneyCase{2.675, "€2.67"},  // 2.67499999...
                                         MoneyCase{1.005, "€1.00"},  // 1.00499999...
                                         MoneyCase{0.045, "€0.04"},  // 0.04499999...
                                         MoneyCase{0.005, "€0.01"},  // 0.00500000...0104
                                         MoneyCase{-0.005, "€-0.01"},
                                         MoneyCase{1.015, "€1.01"},    // 1.01499999...
                                         MoneyCase{1.025, "€1.02"},    // 1.02499999...
                                         MoneyCase{8.345, "€8.35"}));  // 8.34500000...

INSTANTIATE_TEST_SUITE_P(Carries, MoneyTest,
                         testing::Values(MoneyCase{99.995, "€100.00"},  // 99.99500000...45
                                         MoneyCase{9.995, "€9.99"},     // 9.99499999...
                                         MoneyCase{999.999, "€1000.00"},
                                         MoneyCase{-0.999, "€-1.00"}));

// Amounts that round to nothing never show a minus sign.
INSTANTIATE_TEST_SUITE_P(Zeros, MoneyTest,
                         testing::Values(MoneyCase{-0.0, "€0.00"}, MoneyCase{-0.004, "€0.00"},
                                         MoneyCase{0.004999, "€0.00"}, MoneyCase{-1e-15, "€0.00"},
                                         MoneyCase{std::numeric_limits<double>::denorm_min(),
                                                   "€0.00"}));

// Amounts keep plain digits and two decimals while their magnitude is below 1e21. From there on
// they switch to the shortest exponent form without cents, so 1.5e21 gives €1.5e+21 and not a row
// of zeros. Infinity keeps its sign, but NaN shows none even when its sign bit is set.
INSTANTIATE_TEST_SUITE_P(
    Limits, MoneyTest,
    testing::Values(MoneyCase{999999999999999868928.0, "€999999999999999868928.00"},  // below 1e21
                    MoneyCase{1e21, "€1e+21"}, MoneyCase{1.5e21, "€1.5e+21"},
                    MoneyCase{-2.5e30, "€-2.5e+30"},
                    MoneyCase{1.2345678901234566e25, "€1.2345678901234566e+25"},
                    MoneyCase{1e300, "€1e+300"},
                    MoneyCase{std::numeric_limits<double>::max(), "€1.7976931348623157e+308"},
                    MoneyCase{std::numeric_limits<double>::infinity(), "€Infinity"},
                    MoneyCase{-std::numeric_limits<double>::infinity(), "€-Infinity"},
                    MoneyCase{std::nan(""), "€NaN"}, MoneyCase{-std::nan(""), "€NaN"}));

}  // namespace
