// SPDX-License-Identifier: MIT
// One catalogue document as the server sends it, through the catalogue client's whole server
// path (the answer's body, the UTF-8 check, the JSON parse, the cache write, the catalogue's
// records), with the other document served from the sample catalogue and an empty cache.
//
// Promises checked: the cache takes the body exactly when the catalogue was built from it,
// which needs UTF-8 JSON text (no byte-order mark) nested no deeper than the app reads; it
// refuses every other body, may refuse one past the sizes the app may limit, and holds the
// very bytes sent; a load that succeeds has a tier.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "core/api.h"
#include "fuzz_support.h"
#include "in_process_network.h"
#include "run_task.h"

namespace {

using namespace tk;

QByteArray _sampleDocument(const char* name) {
    std::ifstream in(std::string(SAMPLE_CATALOG_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().empty()) fuzz::broken("the sample catalogue is missing", name);
    return QByteArray::fromStdString(text.str());
}

fuzz::Expected _expectedForBody(const std::string& body) {
    // A byte-order mark is not part of JSON text, though the parser would skip it.
    if (body.rfind("\xEF\xBB\xBF", 0) == 0 || !fuzz::isUtf8(body)) return fuzz::Expected::Refused;
    return fuzz::expectedForJson(body);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputScope scope;
    static const QByteArray other = _sampleDocument(OTHER_DOCUMENT);
    const std::string body(fuzz::asText(data, size));

    const auto store = fuzz::openStore(nullptr);
    const auto network = [&body] {
        auto served = std::make_unique<fuzz::InProcessNetwork>();
        served->serve(QStringLiteral(FUZZED_DOCUMENT), QByteArray::fromStdString(body));
        served->serve(QStringLiteral(OTHER_DOCUMENT), other);
        return served;
    };
    const CatalogServer server{fuzz::InProcessNetwork::reachableBase(), {}};

    std::optional<Shop> shop;
    try {
        shop = test::runTask(Api(network, PrefsCache(fuzz::openerFor(store)), server).loadShop());
    } catch (const std::exception&) {
        // Refusing the document is a fine outcome; the checks below say which refusals are.
    }

    const auto cached = store->getString(std::string(PrefsCache::kKeyPrefix) + FUZZED_DOCUMENT);
    const fuzz::Expected expected = _expectedForBody(body);
    TK_FUZZ_EXPECT(expected != fuzz::Expected::Refused || !shop,
                   "a catalogue was built from a body that is not JSON text");
    TK_FUZZ_EXPECT(cached.has_value() == shop.has_value(),
                   cached ? "a document that built no catalogue was cached"
                          : "the document of a built catalogue was not cached");
    if (cached) TK_FUZZ_EXPECT(*cached == body, "the cache holds other bytes than were sent");
    if (shop) TK_FUZZ_EXPECT(!shop->tiers.empty(), "a catalogue without tiers");
    return 0;
}
