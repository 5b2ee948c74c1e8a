// SPDX-License-Identifier: MIT
// addToCart against a preferences file that already holds 1,000 orders: the time the call
// takes on the calling thread (until the coroutine first suspends and hands control back),
// and the time until its write has finished.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "core/store.h"
#include "platform/prefs_store.h"
#include "sample_orders.h"

namespace {

using tk::Json;
using tk::platform::PrefsStore;

constexpr int kOrders = 1000;

// A loaded store on a preferences file in its own folder, holding kOrders orders.
class StoreWithOrders {
public:
    StoreWithOrders() {
        const auto file = std::filesystem::path(_dir.path().toStdString()) / "preferences.json";
        const Json orders = tk::bench::sampleOrders(kOrders);
        Json prefs = Json::object();
        prefs[std::string(PrefsStore::kPrefix) + "tk-orders"] = tk::compactJson(orders);
        prefs[std::string(PrefsStore::kPrefix) + "tk-profile"] =
            R"({"name":"","email":"","card":"012345678901","created":"2025-01-01T00:00:00.000Z"})";
        std::ofstream(file, std::ios::binary) << tk::compactJson(prefs);

        store = std::make_unique<tk::ShopStore>([file] { return PrefsStore::open(file); });
        QCoro::waitFor(store->load());
    }

    std::unique_ptr<tk::ShopStore> store;

private:
    QTemporaryDir _dir;
};

// Each call starts from an idle store, so it also starts the file write.
void BM_AddToCartCallingThread(benchmark::State& state) {
    StoreWithOrders fixture;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto task = fixture.store->addToCart("grill-apron");
        const auto returned = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(returned - start).count());
        QCoro::waitFor(std::move(task));
    }
}
BENCHMARK(BM_AddToCartCallingThread)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_AddToCartFullWrite(benchmark::State& state) {
    StoreWithOrders fixture;
    for (auto _ : state) QCoro::waitFor(fixture.store->addToCart("grill-apron"));
}
BENCHMARK(BM_AddToCartFullWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
