// SPDX-License-Identifier: MIT
// Reading JSON text of one wide object against a long array of the same tokens and size: the
// object's time must stay within a few times the array's. The library's own parser, which
// inserts each member by scanning the members before it, is run at a tenth of the size for
// comparison (at the full size it takes minutes).
//
// The object is also read with member names chosen against a name index whose seed is known:
// names whose qHash under the seed 0, cut to 32 bits, falls into the first 64th of the index's
// slots, so that they would all crowd into one run of slots. The index hashes under the
// process's random seed, so read with chosen names it must take about as long as with ordinary
// ones.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>
#include <QByteArrayView>
#include <QHashFunctions>

#include "json/json_text.h"

namespace {

enum Shape { kWideObject, kLongArray };

// {"m0":0,"m1":1,...} or ["m0",0,"m1",1,...] of at least `bytes` bytes, with the names whose
// number passes `keep`.
std::string document(Shape shape, std::size_t bytes,
                     const std::function<bool(std::string_view)>& keep) {
    std::string text(1, shape == kWideObject ? '{' : '[');
    std::size_t members = 0;
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        const std::string name = "m" + std::to_string(i);
        if (!keep(name)) continue;
        if (members++ > 0) text += ',';
        text += "\"" + name + "\"";
        text += shape == kWideObject ? ':' : ',';
        text += std::to_string(i);
    }
    text += shape == kWideObject ? '}' : ']';
    return text;
}

std::string document(Shape shape, std::size_t bytes) {
    return document(shape, bytes, [](std::string_view) { return true; });
}

// The slots of an index that holds `members` names at most half full, as a power of two.
std::size_t slotsFor(std::size_t members) {
    return std::bit_ceil(std::max<std::size_t>(64, 2 * (members + 1)));
}

// A wide object of at least `bytes` bytes whose names would all land in the first 64th of the
// slots of an index keyed by the hash under the seed 0.
std::string chosenNamesObject(std::size_t bytes) {
    std::size_t slotCount = 64;
    for (;;) {
        const auto crowded = [slotCount](std::string_view name) {
            const auto hash = static_cast<std::uint32_t>(
                qHash(QByteArrayView(name.data(), qsizetype(name.size())), 0));
            return (hash & (slotCount - 1)) < slotCount / 64;
        };
        std::string text = document(kWideObject, bytes, crowded);
        const auto members = static_cast<std::size_t>(std::count(text.begin(), text.end(), ':'));
        if (slotsFor(members) == slotCount) return text;
        slotCount = slotsFor(members);
    }
}

template <class Parse>
void run(benchmark::State& state, const std::string& text, Parse parse) {
    for (auto _ : state) {
        tk::Json value = parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

const auto appParse = [](const std::string& text) { return tk::parseJsonText(text); };

std::size_t size(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0));
}

void BM_AppParseWideObject(benchmark::State& state) {
    run(state, document(kWideObject, size(state)), appParse);
}

void BM_AppParseWideObjectChosenNames(benchmark::State& state) {
    run(state, chosenNamesObject(size(state)), appParse);
}

void BM_AppParseLongArray(benchmark::State& state) {
    run(state, document(kLongArray, size(state)), appParse);
}

void BM_LibraryParseWideObject(benchmark::State& state) {
    run(state, document(kWideObject, size(state)),
        [](const std::string& text) { return tk::Json::parse(text); });
}

constexpr std::int64_t kMegabyte = 1024 * 1024;

BENCHMARK(BM_AppParseWideObject)->Arg(kMegabyte)->Arg(4 * kMegabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppParseWideObjectChosenNames)->Arg(kMegabyte)->Arg(4 * kMegabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppParseLongArray)->Arg(kMegabyte)->Arg(4 * kMegabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryParseWideObject)->Arg(4 * kMegabyte / 10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
