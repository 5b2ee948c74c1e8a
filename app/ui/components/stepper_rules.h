// SPDX-License-Identifier: MIT
#pragma once
// When the quantity stepper's buttons are enabled, for every stepper of the app (the product
// page's and each cart line's).
#include <cstdint>

namespace tk {

inline constexpr std::int64_t kStepperMax = 99;  // the highest quantity the plus button reaches

// Minus stays enabled at the lowest quantity where that lowest is 0 (a cart line: minus there
// removes it); elsewhere it stops above `min`.
bool stepperMinusEnabled(std::int64_t qty, std::int64_t min);
bool stepperPlusEnabled(std::int64_t qty);

}  // namespace tk
