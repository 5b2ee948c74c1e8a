// SPDX-License-Identifier: MIT
// One preference write with a file holding 1,000 orders (about 0.7 MB): the JSON text of the
// whole file (made on the writer's worker thread), the time a set takes on the calling thread
// (until it hands control back), and the time until its write to disk has finished.
#include <chrono>
#include <memory>
#include <string>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "json/json_fields.h"
#include "platform/prefs_store.h"
#include "sample_orders.h"

namespace {

using tk::Json;
using tk::platform::PrefsStore;

constexpr int kOrders = 1000;

// The text of a "tk-orders" value holding kOrders orders.
std::string ordersText() {
    return tk::compactJson(tk::bench::sampleOrders(kOrders));
}

void BM_DumpFileJson(benchmark::State& state) {
    Json file = Json::object();
    file[std::string(PrefsStore::kPrefix) + "tk-orders"] = ordersText();
    for (auto _ : state) benchmark::DoNotOptimize(file.dump());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.dump().size()));
}
BENCHMARK(BM_DumpFileJson)->Unit(benchmark::kMicrosecond);

class StoreWithOrders {
public:
    StoreWithOrders() {
        store = QCoro::waitFor(
            PrefsStore::open(std::filesystem::path(_dir.path().toStdString()) / "prefs.json"));
        QCoro::waitFor(store->setString("tk-orders", orders));
    }

    std::string orders = ordersText();
    std::shared_ptr<PrefsStore> store;

private:
    QTemporaryDir _dir;
};

// Each set starts from an idle store, so it makes the file's JSON text and starts the write.
void BM_SetCallingThread(benchmark::State& state) {
    StoreWithOrders fixture;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto task = fixture.store->setString("tk-orders", fixture.orders);
        const auto returned = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(returned - start).count());
        QCoro::waitFor(std::move(task));
    }
}
BENCHMARK(BM_SetCallingThread)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SetFullWrite(benchmark::State& state) {
    StoreWithOrders fixture;
    for (auto _ : state) QCoro::waitFor(fixture.store->setString("tk-orders", fixture.orders));
}
BENCHMARK(BM_SetFullWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
