// SPDX-License-Identifier: MIT
#include "ui/components/stepper_rules.h"

namespace tk {

// Compares quantities with their limits: with min 1, minus needs at least 2.
bool stepperMinusEnabled(std::int64_t qty, std::int64_t min) {
    return min == 0 || qty > min;
}

bool stepperPlusEnabled(std::int64_t qty) {
    return qty < kStepperMax;
}

}  // namespace tk
