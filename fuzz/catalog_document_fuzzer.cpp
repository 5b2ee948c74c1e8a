// SPDX-License-Identifier: MIT
// One catalogue document as the server sends it, through the catalogue client's whole server
// path (the answer's body, the UTF-8 check, the JSON parse, the cache write, the catalogue's
// records), with the other document served from the sample catalogue and an empty cache.
//
// Promises checked: the cache takes the body exactly when it is UTF-8 text that is JSON
// (no byte-order mark), and then holds the very bytes sent; a load that succeeds has a tier.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "api.h"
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

bool _isJsonText(const std::string& body) {
    // A byte-order mark is not part of JSON text, though the parser would skip it.
    if (body.rfind("\xEF\xBB\xBF", 0) == 0) return false;
    return fuzz::isUtf8(body) && fuzz::isJsonText(body);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QByteArray other = _sampleDocument(OTHER_DOCUMENT);
    const std::string body(fuzz::asText(data, size));

    const auto store = fuzz::openStore(nullptr);
    auto network = std::make_unique<fuzz::InProcessNetwork>();
    network->serve(QStringLiteral(FUZZED_DOCUMENT), QByteArray::fromStdString(body));
    network->serve(QStringLiteral(OTHER_DOCUMENT), other);
    const CatalogServer server{QUrl(QStringLiteral("https://catalog.invalid/tovokesta")), {}};

    std::optional<Shop> shop;
    try {
        shop = test::runTask(
            Api(std::move(network), PrefsCache(fuzz::openerFor(store)), server).loadShop());
    } catch (const std::exception&) {
        // Refusing the document is a fine outcome; the checks below say which refusals are.
    }

    const auto cached = store->getString(std::string(PrefsCache::kKeyPrefix) + FUZZED_DOCUMENT);
    TK_FUZZ_EXPECT(cached.has_value() == _isJsonText(body),
                   cached ? "the document was cached" : "the document was not cached");
    if (cached) TK_FUZZ_EXPECT(*cached == body, "the cache holds other bytes than were sent");
    if (shop) TK_FUZZ_EXPECT(!shop->tiers.empty(), "a catalogue without tiers");
    return 0;
}
