// SPDX-License-Identifier: MIT
#pragma once
// The crash test's script: the steps its writer program runs on a shop store, one after the
// other, and the state the store holds after each. Step n (from 1) adds to or sets the cart,
// and every tenth step places an order; the orders start from kSeedOrders stored ones. The
// state after step n depends on n alone, so any state read back can be told apart.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "core/catalog.h"
#include "core/store.h"

namespace tk::crash {

inline constexpr std::size_t kSeedOrders = 1000;
inline constexpr std::int64_t kStepsPerOrder = 10;

using CartEntries = std::vector<std::pair<std::string, std::int64_t>>;

struct ShopState {
    std::size_t orders = 0;
    CartEntries cart;

    bool operator==(const ShopState&) const = default;
};

// The catalogue the steps buy from.
Shop crashShop();

// The stored orders the runs start from, newest first, as "tk-orders" holds them.
std::string seedOrdersText();
// The id of the oldest seeded order, the last one of the list.
std::string oldestSeedId();

// What the store holds: its order count and its cart.
ShopState stateOf(const ShopStore& store, const Shop& shop);

// The state after step n (0: the seeded orders and an empty cart).
ShopState stateAfter(std::int64_t step);

// The step after which the store holds `state`, or none when no step leaves it.
std::optional<std::int64_t> stepOf(const ShopState& state);

// Runs step n (from 1) on the store and waits for its writes.
QCoro::Task<> runStep(ShopStore& store, const Shop& shop, std::int64_t step);

std::string describe(const ShopState& state);

}  // namespace tk::crash
