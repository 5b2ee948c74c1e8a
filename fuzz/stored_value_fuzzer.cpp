// SPDX-License-Identifier: MIT
// One stored value (the cart, the order history or the profile) as the store decodes it at
// start, with fallback to an empty or new value. The first byte picks the key, the rest is the
// stored JSON text (only UTF-8 text can be stored, so other bytes are passed over).
//
// Promises checked: loading never fails; a cart of whole numbers is taken as stored, anything
// else the store takes writes back as a JSON object of integers; every order and the profile
// survive being written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/store.h"
#include "fuzz_support.h"
#include "run_task.h"

namespace {

using namespace tk;

const char* const kKeys[] = {"tk-cart", "tk-orders", "tk-profile"};
constexpr const char* kProbe = "fuzz-probe";

// Whether `text` is a JSON object of integers without the probe's slug: a cart that must load
// exactly as stored (one past the sizes the app may limit may also fall back to empty).
bool _plainCart(const std::string& text, Json& parsed) {
    if (fuzz::expectedForJson(text) != fuzz::Expected::Taken) return false;
    parsed = Json::parse(text);
    if (!parsed.is_object() || parsed.contains(kProbe)) return false;
    for (const auto& [slug, qty] : parsed.items()) {
        if (!qty.is_number_integer() ||
            (qty.is_number_unsigned() && qty.get<std::uint64_t>() > INT64_MAX)) {
            return false;
        }
    }
    return true;
}

void _checkCart(ShopStore& store, const platform::PrefsStore& prefs, const std::string& text) {
    // Adding one item writes the whole cart back: it shows what the load took.
    test::runTask(store.addToCart(kProbe, 1));
    const Json written = Json::parse(prefs.getString("tk-cart").value());
    TK_FUZZ_EXPECT(written.is_object() && written.contains(kProbe), written.dump());
    for (const auto& [slug, qty] : written.items()) {
        TK_FUZZ_EXPECT(qty.is_number_integer(), written.dump());
    }
    Json stored;
    if (_plainCart(text, stored)) {
        stored[kProbe] = 1;
        TK_FUZZ_EXPECT(written == stored, written.dump());
    }
}

void _checkRecords(ShopStore& store) {
    for (const Order& order : store.orders()) {
        const std::string text = compactJson(order.toJson());
        TK_FUZZ_EXPECT(compactJson(Order::fromJson(Json::parse(text)).toJson()) == text, text);
        (void)order.itemCount();
        TK_FUZZ_EXPECT(order.placedAt().isValid(), order.date);
    }
    const std::string profile = compactJson(store.profile().toJson());
    TK_FUZZ_EXPECT(compactJson(Profile::fromJson(Json::parse(profile)).toJson()) == profile,
                   profile);
    (void)store.profile().prettyCard();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputScope scope;
    if (size == 0) return -1;
    const std::string key = kKeys[data[0] % 3];
    const std::string text(fuzz::asText(data + 1, size - 1));
    if (!fuzz::isUtf8(text)) return -1;

    Json file = Json::object();
    file[std::string(platform::PrefsStore::kPrefix) + key] = text;
    const std::string fileBytes = file.dump();
    const auto prefs = fuzz::openStore(&fileBytes);

    ShopStore store(fuzz::openerFor(prefs));
    test::runTask(store.load());  // throws, and so stops the run, only on a broken promise
    _checkRecords(store);
    if (key == "tk-cart") _checkCart(store, *prefs, text);
    return 0;
}
