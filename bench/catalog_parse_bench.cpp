// SPDX-License-Identifier: MIT
// Cost of building the catalogue records on top of decoding the JSON text: a generated
// 10,000-product catalogue, parsed bare and parsed into a Shop.
#include <string>

#include <benchmark/benchmark.h>

#include "core/catalog.h"

namespace {

// Times decoding alone and decoding plus Shop::parse over the same text, so the difference between
// the two results is the cost of building the records. The text is generated once and shared, and
// both benchmarks report through setCounters, which makes their rates comparable.
constexpr int kProducts = 10000;

std::string makeProductsText() {
    static const char* const categories[] = {"Grill Gear", "Coffee", "Flannel", "Workshop Toys"};
    tk::Json products = tk::Json::array();
    for (int i = 0; i < kProducts; ++i) {
        tk::Json product = {
            {"slug", "product-" + std::to_string(i)},
            {"name", "Product number " + std::to_string(i)},
            {"category", categories[i % 4]},
            {"emoji", "\U0001F525"},
            {"blurb", "A sturdy thing for cosy evenings, made to last for years."},
            {"price", 10.0 + (i % 500) * 0.25},
        };
        // When present, the old price is 2 above the price: product 3 costs 10.75 and had 12.75.
        if (i % 3 == 0) product["oldPrice"] = 12.0 + (i % 500) * 0.25;
        // Every fifth product has a badge, alternating: 0 and 10 get "sale", 5 and 15 get "new", 1
        // to 4 none.
        if (i % 5 == 0) product["badge"] = i % 10 == 0 ? "sale" : "new";
        products.push_back(std::move(product));
    }
    return products.dump();
}

const std::string& productsText() {
    static const std::string text = makeProductsText();
    return text;
}

const tk::Json& config() {
    static const tk::Json value = tk::Json::parse(R"({
        "categories": ["Grill Gear", "Coffee", "Flannel", "Workshop Toys"],
        "tiers": [{"id": "bronze", "name": "Bronze", "min": 0, "discount": 0},
                  {"id": "silver", "name": "Silver", "min": 500, "discount": 5},
                  {"id": "gold", "name": "Gold", "min": 1500, "discount": 10}],
        "shipping": [{"id": "pickup", "label": "Store pick-up", "cost": 0},
                     {"id": "standard", "label": "Standard", "cost": 4.9}]
    })");
    return value;
}

void setCounters(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(productsText().size()));
    state.SetItemsProcessed(state.iterations() * kProducts);
}

void BM_BareJsonParse(benchmark::State& state) {
    // Fetched before the loop, so that generating the text on the first call stays out of the
    // timing.
    const std::string& text = productsText();
    for (auto _ : state) {
        // Declared inside the loop, so each iteration also pays for freeing the parsed tree.
        tk::Json products = tk::Json::parse(text);
        benchmark::DoNotOptimize(products);
    }
    setCounters(state);
}
BENCHMARK(BM_BareJsonParse)->Unit(benchmark::kMillisecond);

void BM_JsonParseAndShopParse(benchmark::State& state) {
    const std::string& text = productsText();
    for (auto _ : state) {
        // The decoded tree is a temporary that lasts until the end of this statement, so its
        // release is timed here too.
        tk::Shop shop = tk::Shop::parse(tk::Json::parse(text), config());
        benchmark::DoNotOptimize(shop);
    }
    setCounters(state);
}
BENCHMARK(BM_JsonParseAndShopParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
