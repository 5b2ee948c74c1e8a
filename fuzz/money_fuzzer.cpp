// SPDX-License-Identifier: MIT
// `money` with arbitrary doubles (every bit pattern, NaNs and infinities included), against
// the rule worked out independently from the exact decimal value of the double.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/catalog.h"
#include "fuzz_support.h"

namespace {

// "€" and the amount rounded to two decimals, halves away from zero, worked out on the exact
// decimal expansion of the double (which %.1100f gives in full).
std::string _expectedMoney(double amount) {
    char exact[1200];
    std::snprintf(exact, sizeof exact, "%.1100f", std::fabs(amount));
    std::string digits(exact);
    const auto point = digits.find('.');
    std::string whole = digits.substr(0, point) + digits.substr(point + 1, 2);
    bool half = digits[point + 3] >= '5';
    if (half) {  // add one cent, carrying to the left
        std::size_t i = whole.size();
        while (i > 0 && whole[i - 1] == '9') whole[--i] = '0';
        if (i == 0)
            whole.insert(whole.begin(), '1');
        else
            ++whole[i - 1];
    }
    while (whole.size() < 3) whole.insert(whole.begin(), '0');
    std::string text = whole.substr(0, whole.size() - 2) + "." + whole.substr(whole.size() - 2);
    if (text == "0.00") return "\u20AC0.00";
    return std::string("\u20AC") + (std::signbit(amount) ? "-" : "") + text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return -1;
    double amount = 0;
    std::memcpy(&amount, data, sizeof amount);

    const std::string text = tk::money(amount);
    TK_FUZZ_EXPECT(text.rfind("\u20AC", 0) == 0, text);
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e21) return 0;
    TK_FUZZ_EXPECT(text == _expectedMoney(amount), text + " instead of " + _expectedMoney(amount));
    return 0;
}
