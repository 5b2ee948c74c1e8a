// SPDX-License-Identifier: MIT
// The preferences file as the app reads it at start: opening the preference store, loading the
// cart, orders and profile from it, building the catalogue from the cached documents it holds
// (the server refusing every connection), and then one write of the whole file.
//
// Promises checked: the store opens when the file is empty or UTF-8 JSON nested no deeper than
// the app reads, stays shut for every other file, and may stay shut for one past the sizes the
// app may limit; once open,
// loading the stored state never fails; after a profile save the file reads back with the
// new profile and every other value as it was.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/api.h"
#include "core/store.h"
#include "fuzz_support.h"
#include "in_process_network.h"
#include "run_task.h"

namespace {

using namespace tk;

const char* const kKeys[] = {"tk-cart", "tk-orders", "tk-cache-products.json",
                             "tk-cache-config.json"};

// What the app sees under each key: the text, none, or "!" when the value is not text.
std::map<std::string, std::optional<std::string>> _visible(const platform::PrefsStore& store) {
    std::map<std::string, std::optional<std::string>> values;
    for (const char* key : kKeys) {
        try {
            values[key] = store.getString(key);
        } catch (const platform::PrefsStoreError&) {
            values[key] = "!";
        }
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputScope scope;
    const std::string bytes(fuzz::asText(data, size));
    const fuzz::Expected expected = bytes.empty()         ? fuzz::Expected::Taken
                                    : !fuzz::isUtf8(bytes) ? fuzz::Expected::Refused
                                                           : fuzz::expectedForJson(bytes);

    std::shared_ptr<platform::PrefsStore> prefs;
    try {
        prefs = fuzz::openStore(&bytes);
    } catch (const platform::PrefsStoreError&) {
    }
    TK_FUZZ_EXPECT(fuzz::allows(expected, bool(prefs)),
                   prefs ? "an unreadable file opened" : "a readable file did not open");
    if (!prefs) return 0;

    ShopStore store(fuzz::openerFor(prefs));
    test::runTask(store.load());  // throws, and so stops the run, only on a broken promise

    // Offline, the cached documents' case: an address that refuses at once and needs no name
    // lookup (glibc's resolver, run on Qt's lookup thread, now and then held its answer buffer
    // past an input's end, which the leak check took for a leak).
    const CatalogServer server{QUrl(QStringLiteral("https://127.0.0.1:1/tovokesta")), {}};
    try {
        const Shop shop =
            test::runTask(Api([] { return std::make_unique<fuzz::InProcessNetwork>(); },
                              PrefsCache(fuzz::openerFor(prefs)), server)
                              .loadShop());
        TK_FUZZ_EXPECT(!shop.tiers.empty(), "a catalogue without tiers");
    } catch (const std::exception&) {
        // No cached catalogue, or one that is not a catalogue: the error screen's case.
    }

    const auto before = _visible(*prefs);
    test::runTask(store.saveProfile("Ann", "ann@example.com"));
    const auto reread = fuzz::reopenStore();
    TK_FUZZ_EXPECT(_visible(*reread) == before, "a value changed without being written");
    TK_FUZZ_EXPECT(reread->getString("tk-profile") == compactJson(store.profile().toJson()),
                   "the saved profile is not in the file");
    return 0;
}
