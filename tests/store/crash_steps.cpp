// SPDX-License-Identifier: MIT
#include "crash_steps.h"

#include <algorithm>

namespace tk::crash {
namespace {

// One cart change: add `qty` to the slug's entry, or (add == false) set it to `qty`.
struct CartStep {
    const char* slug;
    // The amount to add, or the new quantity when `add` is false. A set to 0 removes the entry, as
    // step 4 does with p2.
    std::int64_t qty;
    bool add;
};

// Steps 1 to 9 of every round of ten; the tenth places the order. Each leaves a cart of its own.
constexpr CartStep kCartSteps[] = {
    {"p1", 1, true}, {"p2", 2, true}, {"p1", 3, true},  {"p2", 0, false}, {"p3", 5, true},
    {"p1", 1, false}, {"p2", 7, true}, {"p4", 8, false}, {"p3", 1, true},
};

// Repeats the cart rules the store is held to: a changed entry keeps its place, a new or re-added
// slug goes to the end. Places matter because ShopState compares its cart entry by entry. So p2,
// removed in step 4, comes back behind p3 in step 7.
void apply(CartEntries& cart, const CartStep& step) {
    auto entry = std::find_if(cart.begin(), cart.end(),
                              [&](const auto& e) { return e.first == step.slug; });
    if (step.add) {
        if (entry == cart.end()) cart.emplace_back(step.slug, step.qty);
        else entry->second += step.qty;
    } else if (step.qty <= 0) {
        if (entry != cart.end()) cart.erase(entry);
    } else if (entry == cart.end()) {
        cart.emplace_back(step.slug, step.qty);
    } else {
        entry->second = step.qty;
    }
}

// Replays the round from an empty cart. `stepInRound` must be 0 to 9, since the table has nine
// entries: 0 gives the empty cart, 3 gives p1:4 p2:2, and 9 gives p1:1 p3:6 p2:7 p4:8.
CartEntries cartAfter(std::int64_t stepInRound) {
    CartEntries cart;
    for (std::int64_t i = 0; i < stepInRound; ++i) apply(cart, kCartSteps[i]);
    return cart;
}

std::string seedId(std::size_t index) {
    return "TK-SEED" + std::to_string(index);
}

}  // namespace

// Every slug in kCartSteps must be listed here: stateOf reads the cart through this catalogue, and
// a slug it lacks would drop out of the state, so stepOf would find no match.
Shop crashShop() {
    const Json products = Json::parse(R"([
        {"slug":"p1","name":"Kettle","emoji":"🔥","price":12.5},
        {"slug":"p2","name":"Beans","price":7.25},
        {"slug":"p3","name":"Mug","price":4},
        {"slug":"p4","name":"Lantern","price":39.9}])");
    const Json config = Json::parse(R"({
        "tiers":[{"id":"bronze","name":"Bronze","min":0,"discount":0},
                 {"id":"silver","name":"Silver","min":500,"discount":5}],
        "shipping":[{"id":"std","label":"Standard","cost":4.9}]})");
    return Shop::parse(products, config);
}

std::string seedOrdersText() {
    Json orders = Json::array();
    // Counts down from kSeedOrders - 1 to 0, so that index 0 ends up last, as the oldest. The test
    // sits before the decrement because the index is unsigned and could never be below zero.
    for (std::size_t i = kSeedOrders; i-- > 0;) {
        Order order;
        order.id = seedId(i);
        order.date = "2025-01-01T00:00:00.000Z";
        order.lines = {{"p1", "Kettle", "🔥", 12.5, 2}, {"p3", "Mug", "🛍️", 4.0, 1}};
        // 2 x 12.5 + 1 x 4.0 = 29.0, and 4.9 of shipping makes the total 33.9.
        order.subtotal = 29.0;
        order.shipping = 4.9;
        order.total = 33.9;
        order.pointsEarned = 34;
        order.address = {{"name", "Ada"}, {"email", "ada@example.com"},
                         {"city", "Oulu"}, {"street", "Rantakatu " + std::to_string(i)}};
        orders.push_back(order.toJson());
    }
    return compactJson(orders);
}

std::string oldestSeedId() {
    return seedId(0);
}

ShopState stateOf(const ShopStore& store, const Shop& shop) {
    ShopState state;
    state.orders = store.orders().size();
    for (const CartLine& line : store.cartLines(shop)) state.cart.emplace_back(line.slug, line.qty);
    return state;
}

// Step 23, for example, lies two orders and three cart steps in: 1002 orders and the cart p1:4
// p2:2.
ShopState stateAfter(std::int64_t step) {
    return {kSeedOrders + static_cast<std::size_t>(step / kStepsPerOrder),
            cartAfter(step % kStepsPerOrder)};
}

std::optional<std::int64_t> stepOf(const ShopState& state) {
    // The subtraction below is unsigned and would wrap with fewer orders than were seeded.
    if (state.orders < kSeedOrders) return std::nullopt;
    const auto round = static_cast<std::int64_t>(state.orders - kSeedOrders);
    // The order count fixes the round and the cart the step within it, as the ten carts of a round
    // all differ. An order stored with the cart of step 9 still in place would match step 19, not
    // step 10, which is how the crash test notices it.
    for (std::int64_t i = 0; i < kStepsPerOrder; ++i) {
        const std::int64_t step = round * kStepsPerOrder + i;
        if (stateAfter(step) == state) return step;
    }
    return std::nullopt;
}

// The task holds references to the store and the shop, so both must outlive it. Step 0 is a state,
// not a step to run: it would place an order here.
QCoro::Task<> runStep(ShopStore& store, const Shop& shop, std::int64_t step) {
    const std::int64_t stepInRound = step % kStepsPerOrder;
    if (stepInRound == 0) {
        std::vector<std::pair<std::string, std::string>> address{{"name", "Ada"},
                                                                 {"city", "Oulu"}};
        co_await store.placeOrder(shop, std::move(address), "Standard", 4.9);
        co_return;
    }
    // Plain values in the coroutine's frame: a type of this file's own would give the frame of
    // a function seen by other files a member no other file could name.
    const std::string slug = kCartSteps[stepInRound - 1].slug;
    // Step 13 has 3 as its place in the round and so uses entry 2, which adds 3 to p1.
    const std::int64_t qty = kCartSteps[stepInRound - 1].qty;
    if (kCartSteps[stepInRound - 1].add) {
        co_await store.addToCart(slug, qty);
    } else {
        co_await store.setQty(slug, qty);
    }
}

std::string describe(const ShopState& state) {
    std::string text = std::to_string(state.orders) + " orders, cart {";
    for (const auto& [slug, qty] : state.cart) text += " " + slug + ":" + std::to_string(qty);
    return text + " }";
}

}  // namespace tk::crash
