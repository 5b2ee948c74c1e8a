// SPDX-License-Identifier: MIT
// Working out the category list from the products: a catalogue whose configuration names no
// categories, where every product has a category of its own (the most categories there can
// be), at 17,000 and 68,000 products, against the same catalogue with its categories listed in
// the configuration (a plain pass over the products). The work must grow linearly: the two
// kinds stay within a small factor of each other at both sizes.
#include <string>

#include <benchmark/benchmark.h>

#include "core/catalog.h"

namespace {

tk::Json products(std::int64_t count) {
    tk::Json list = tk::Json::array();
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        list.push_back({{"slug", "product-" + n},
                        {"name", "Product " + n},
                        {"category", "Category " + n},
                        {"price", 10}});
    }
    return list;
}

tk::Json config() {
    return tk::Json::parse(R"({
        "tiers": [{"id": "bronze", "name": "Bronze", "min": 0, "discount": 0}],
        "shipping": [{"id": "pickup", "label": "Store pick-up", "cost": 0}]
    })");
}

void run(benchmark::State& state, bool listed) {
    const tk::Json list = products(state.range(0));
    tk::Json configuration = config();
    if (listed) {
        configuration["categories"] = tk::Json::array();
        for (const tk::Json& product : list) configuration["categories"].push_back(product["category"]);
    }
    for (auto _ : state) {
        tk::Shop shop = tk::Shop::parse(list, configuration);
        benchmark::DoNotOptimize(shop);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Categories derived from the products.
void BM_ShopDerivedCategories(benchmark::State& state) {
    run(state, false);
}

// Categories listed in the configuration: the same records without the derivation.
void BM_ShopListedCategories(benchmark::State& state) {
    run(state, true);
}

BENCHMARK(BM_ShopDerivedCategories)->Arg(17000)->Arg(68000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopListedCategories)->Arg(17000)->Arg(68000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
