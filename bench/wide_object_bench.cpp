// SPDX-License-Identifier: MIT
// Reading JSON text of one wide object against a long array of the same tokens and size: the
// object's time must stay within a few times the array's. The library's own parser, which
// inserts each member by scanning the members before it, is run at a tenth of the size for
// comparison (at the full size it takes minutes).
#include <string>

#include <benchmark/benchmark.h>

#include "json_text.h"

namespace {

enum Shape { kWideObject, kLongArray };

// {"m0":0,"m1":1,...} or ["m0",0,"m1",1,...] of at least `bytes` bytes.
std::string document(Shape shape, std::size_t bytes) {
    std::string text(1, shape == kWideObject ? '{' : '[');
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        if (i > 0) text += ',';
        text += "\"m" + std::to_string(i) + "\"";
        text += shape == kWideObject ? ':' : ',';
        text += std::to_string(i);
    }
    text += shape == kWideObject ? '}' : ']';
    return text;
}

template <class Parse>
void run(benchmark::State& state, Shape shape, Parse parse) {
    const std::string text = document(shape, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        tk::Json value = parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_AppParseWideObject(benchmark::State& state) {
    run(state, kWideObject, [](const std::string& text) { return tk::parseJsonText(text); });
}

void BM_AppParseLongArray(benchmark::State& state) {
    run(state, kLongArray, [](const std::string& text) { return tk::parseJsonText(text); });
}

void BM_LibraryParseWideObject(benchmark::State& state) {
    run(state, kWideObject, [](const std::string& text) { return tk::Json::parse(text); });
}

constexpr std::int64_t kFourMegabytes = 4 * 1024 * 1024;

BENCHMARK(BM_AppParseWideObject)->Arg(kFourMegabytes / 10)->Arg(kFourMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppParseLongArray)->Arg(kFourMegabytes / 10)->Arg(kFourMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryParseWideObject)->Arg(kFourMegabytes / 10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
