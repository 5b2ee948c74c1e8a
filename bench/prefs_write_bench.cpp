// One preference write with a file holding 1,000 orders (about 0.7 MB): the JSON text of the
// whole file made on the calling thread, the time a set takes on the calling thread (until it
// hands control back), and the time until its write to disk has finished.
#include <chrono>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "json_fields.h"
#include "platform/prefs_store.h"

namespace {

using tk::Json;
using tk::platform::PrefsStore;

constexpr int kOrders = 1000;

// The text of a "tk-orders" value: kOrders orders of three lines each.
std::string ordersText() {
    Json orders = Json::array();
    for (int i = 0; i < kOrders; ++i) {
        Json lines = Json::array();
        for (const char* slug : {"grill-apron", "dark-roast", "flannel-shirt"}) {
            lines.push_back({{"slug", slug},
                             {"name", std::string("Product ") + slug},
                             {"emoji", "☕"},
                             {"price", 12.5},
                             {"qty", 2},
                             {"total", 25.0}});
        }
        orders.push_back({{"id", "TK-M5D4RUO" + std::to_string(i)},
                          {"date", "2025-01-01T00:00:00.000Z"},
                          {"lines", lines},
                          {"subtotal", 75.0},
                          {"discountPct", 5},
                          {"discount", 3.75},
                          {"shipping", 4.9},
                          {"shippingLabel", "Standard"},
                          {"total", 76.15},
                          {"address",
                           {{"name", "Ann Example"},
                            {"email", "ann@example.com"},
                            {"city", "Oulu"},
                            {"street", "Main Street 1"}}},
                          {"pointsEarned", 76}});
    }
    return tk::compactJson(orders);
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

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
