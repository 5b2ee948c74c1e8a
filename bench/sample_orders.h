// SPDX-License-Identifier: MIT
#pragma once
// Stored orders for the benchmarks that work on a well-filled preferences file.
#include "json/json_fields.h"

namespace tk::bench {

// `count` orders of three lines each, in their stored JSON form, as a "tk-orders" array.
Json sampleOrders(int count);

}  // namespace tk::bench
