// SPDX-License-Identifier: MIT
// The stored time-stamp parser (an order's `date` read as its placing time), on any text and on
// every time stamp the app itself writes.
//
// Promises checked: any text gives a valid time; a time stamp written by the app reads back as
// the same instant, cut to the millisecond.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/stored_records.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tk::fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace std::chrono;

    tk::Order order;
    order.date = std::string(tk::fuzz::asText(data, size));
    TK_FUZZ_EXPECT(order.placedAt().isValid(), order.date);

    // The first eight bytes as microseconds from the epoch, kept to the years 0001 to 9999
    // that the written form has room for.
    std::int64_t raw = 0;
    std::memcpy(&raw, data, std::min(size, sizeof raw));
    constexpr std::int64_t kFirst = -62135596800000000;  // 0001-01-01T00:00:00Z
    constexpr std::int64_t kSpan = 315537897600000000;   // to 10000-01-01T00:00:00Z
    const std::int64_t micros =
        kFirst + static_cast<std::int64_t>(static_cast<std::uint64_t>(raw) % kSpan);
    order.date = tk::formatTimestamp(tk::SysMicros(microseconds(micros)));
    const std::int64_t millis = micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
    TK_FUZZ_EXPECT(order.placedAt().toMSecsSinceEpoch() == millis, order.date);
    return 0;
}
