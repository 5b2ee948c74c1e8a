// SPDX-License-Identifier: MIT
// The catalogue client against real HTTPS servers on loopback: nginx with a certificate
// authority of its own, and scripted Qt servers for the answers nginx does not give.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QNetworkProxyFactory>
#include <QTest>

#include "canned_http_server.h"
#include "core/api.h"
#include "loaded_libraries.h"
#include "local_catalog_server.h"
#include "platform/prefs_store.h"
#include "run_task.h"
#include "temp_dir.h"

namespace tk::test {
namespace {

// The catalogue's time limit for a whole exchange, as its customers are promised it (not read
// from the client, whose own constant a longer limit would change with it).
constexpr qint64 kTimeLimitMs = 12'000;
const std::string kProducts =
    R"([{"slug":"kettle","name":"Camp kettle","category":"coffee","emoji":"☕","price":12.5},
        {"slug":"axe","name":"Hatchet","category":"workshop","price":30}])";
const std::string kConfig =
    R"({"tiers":[{"id":"bronze","name":"Bronze","min":0,"discount":0}],
        "shipping":[{"id":"post","label":"Post","cost":4.9}]})";
// An older configuration, told apart from kConfig by its tier.
const std::string kOldConfig =
    R"({"tiers":[{"id":"old","name":"Old","min":0,"discount":0}],"shipping":[]})";

const QString kConfigPath = QStringLiteral("/tovokesta/data/config.json");
const QString kProductsPath = QStringLiteral("/tovokesta/data/products.json");

// Loads through an Api that is destroyed while its load runs, as the application does it, with
// the document cache in a preference store of the test's own.
class ApiTest : public ::testing::Test {
protected:
    ApiTest() {
        ensureApplication();
        _store = runTask(platform::PrefsStore::open(_prefsDir.path() / "preferences.json"));
    }

    PrefsCache cache() const {
        return PrefsCache([store = _store] { return _ready(store); });
    }

    // The Api is gone as soon as the load has started: with the servers' extra authority the
    // load is then waiting for the worker that reads the system's certificates.
    Shop load(const CatalogServer& server) const {
        auto api = std::make_unique<Api>(Api::standardClient, cache(), server);
        auto loading = api->loadShop();
        api.reset();
        return runTask(std::move(loading));
    }

    std::optional<std::string> cached(const std::string& name) const {
        return _store->getString(std::string(PrefsCache::kKeyPrefix) + name);
    }

    void seedCache(const std::string& name, const std::string& text) const {
        runTask(cache().write(name, text));
    }

private:
    static QCoro::Task<std::shared_ptr<platform::PrefsStore>> _ready(
        std::shared_ptr<platform::PrefsStore> store) {
        co_return store;
    }

    TempDir _prefsDir;
    std::shared_ptr<platform::PrefsStore> _store;
};

// A scripted HTTPS server that nginx's authority vouches for.
class CannedApiTest : public ApiTest {
protected:
    LocalCatalogServer authority;
    CannedHttpServer server{TlsIdentity{authority.certificateFile(), authority.keyFile()}};

    CatalogServer catalogServer() const {
        return CatalogServer{server.baseUrl(), authority.catalogServer().extraCas};
    }
};

TEST_F(ApiTest, LoadsBothDocumentsAndKeepsTheirExactText) {
    LocalCatalogServer nginx;
    nginx.writeDocument("products.json", kProducts);
    nginx.writeDocument("config.json", kConfig);
    seedCache("config.json", kOldConfig);

    const Shop shop = load(nginx.catalogServer());

    ASSERT_EQ(shop.products.size(), 2u);
    EXPECT_EQ(shop.products[0].name, "Camp kettle");
    EXPECT_EQ(shop.products[0].emoji, "☕");
    EXPECT_EQ(shop.products[1].slug, "axe");
    ASSERT_EQ(shop.tiers.size(), 1u);
    EXPECT_EQ(shop.tiers[0].id, "bronze");  // the fresh copy wins over the cached one
    EXPECT_EQ(cached("products.json"), kProducts);
    EXPECT_EQ(cached("config.json"), kConfig);
}

// Folder names are the user's: the server starts and serves from one holding "&", spaces,
// quotes and a backslash.
TEST_F(ApiTest, LoadsFromAServerWhoseFoldersHoldAmpersandSpacesAndQuotes) {
    LocalCatalogServer nginx(R"(R&D/Bob's "test" shop \ & more)");
    nginx.writeDocument("products.json", kProducts);
    nginx.writeDocument("config.json", kConfig);

    const Shop shop = load(nginx.catalogServer());

    EXPECT_EQ(shop.products.size(), 2u);
    EXPECT_EQ(cached("config.json"), kConfig);
}

// A document that is valid JSON but not a catalogue: the load fails, the cache keeps the last
// good copies, and a later start without the server opens from them.
struct WrongShape {
    const char* name;
    std::string products;
    std::string config;

    friend void PrintTo(const WrongShape& shape, std::ostream* out) { *out << shape.name; }
};

class WrongShapeTest : public ApiTest, public ::testing::WithParamInterface<WrongShape> {};

TEST_P(WrongShapeTest, FailsAndKeepsTheLastGoodCopies) {
    const WrongShape& shape = GetParam();
    auto nginx = std::make_unique<LocalCatalogServer>();
    nginx->writeDocument("products.json", shape.products);
    nginx->writeDocument("config.json", shape.config);
    seedCache("products.json", kProducts);
    seedCache("config.json", kOldConfig);
    const CatalogServer server = nginx->catalogServer();

    EXPECT_THROW(load(server), std::exception);
    EXPECT_EQ(cached("products.json"), kProducts);
    EXPECT_EQ(cached("config.json"), kOldConfig);

    nginx.reset();  // the server is gone
    const Shop offline = load(server);
    EXPECT_EQ(offline.products.size(), 2u);
    EXPECT_EQ(offline.tiers.at(0).id, "old");
}

INSTANTIATE_TEST_SUITE_P(
    Documents, WrongShapeTest,
    ::testing::Values(WrongShape{"ConfigIsAnArray", kProducts, "[1,2]"},
                      WrongShape{"ProductsIsAnObject", R"({"slug":"x"})", kConfig},
                      WrongShape{"ProductWithoutSlug", R"([{"name":"x","price":1}])", kConfig},
                      WrongShape{"ProductWithoutPrice", R"([{"slug":"x","name":"x"}])", kConfig},
                      WrongShape{"TiersMissing", kProducts, R"({"shipping":[]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The configuration's answer fails; the fresh products are used either way.
struct FailedAnswer {
    const char* name;
    CannedAnswer answer;
    std::string message;  // the failure's text when nothing is cached; empty: any text

    friend void PrintTo(const FailedAnswer& answer, std::ostream* out) { *out << answer.name; }
};

class FailedAnswerTest : public CannedApiTest,
                         public ::testing::WithParamInterface<FailedAnswer> {};

TEST_P(FailedAnswerTest, FailsWithoutCacheAndFallsBackToTheCachedCopy) {
    server.answer(kProductsPath, CannedAnswer::whole(200, QByteArray::fromStdString(kProducts)));
    server.answer(kConfigPath, GetParam().answer);

    try {
        load(catalogServer());
        ADD_FAILURE() << "the load succeeded without a configuration";
    } catch (const std::exception& error) {
        if (!GetParam().message.empty()) {
            EXPECT_EQ(error.what(), GetParam().message);
        }
    }
    EXPECT_FALSE(cached("config.json").has_value());

    seedCache("config.json", kOldConfig);
    const Shop shop = load(catalogServer());
    ASSERT_EQ(shop.tiers.size(), 1u);
    EXPECT_EQ(shop.tiers[0].id, "old");
    EXPECT_EQ(shop.products.size(), 2u);
    EXPECT_EQ(cached("config.json"), kOldConfig);
    EXPECT_EQ(cached("products.json"), kProducts);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FailedAnswerTest,
    ::testing::Values(
        FailedAnswer{"ServerError", CannedAnswer::whole(500, "boom"), "HTTP 500"},
        FailedAnswer{"NotFound", CannedAnswer::whole(404), "HTTP 404"},
        FailedAnswer{"NoContent", CannedAnswer::whole(204), "HTTP 204"},
        FailedAnswer{"Accepted", CannedAnswer::whole(202, QByteArray::fromStdString(kConfig)),
                     "HTTP 202"},
        FailedAnswer{"NotJson", CannedAnswer::whole(200, R"({"tiers": [)"), ""},
        // Decoded, the mark is the character U+FEFF in front of the document: not JSON.
        FailedAnswer{"ByteOrderMark",
                     CannedAnswer::whole(200, "\xEF\xBB\xBF" + QByteArray::fromStdString(kConfig)),
                     ""},
        FailedAnswer{"InvalidUtf8", CannedAnswer::whole(200, "{\"tiers\":[],\"x\":\"\xC3\x28\"}"),
                     ""},
        FailedAnswer{"EncodedSurrogate",
                     CannedAnswer::whole(200, "{\"tiers\":[],\"x\":\"\xED\xA0\x80\"}"), ""},
        FailedAnswer{
            "Latin1DeclaredAsSuch",
            CannedAnswer::whole(200, "{\"tiers\":[],\"x\":\"caf\xE9\"}",
                                {{"Content-Type", "application/json; charset=iso-8859-1"}}),
            ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Redirects are followed, but never from https to http.
TEST_F(CannedApiTest, FollowsRedirectsButNotFromHttpsToHttp) {
    CannedHttpServer plain;
    plain.answer(kConfigPath, CannedAnswer::whole(200, QByteArray::fromStdString(kConfig)));
    server.answer(kProductsPath, CannedAnswer::whole(200, QByteArray::fromStdString(kProducts)));
    server.answer(QStringLiteral("/moved/config.json"),
                  CannedAnswer::whole(200, QByteArray::fromStdString(kConfig)));

    const QByteArray secureTarget =
        server.baseUrl().resolved(QUrl("/moved/config.json")).toEncoded();
    server.answer(kConfigPath, CannedAnswer::whole(302, {}, {{"Location", secureTarget}}));
    EXPECT_EQ(load(catalogServer()).tiers.at(0).id, "bronze");

    const QByteArray plainTarget = plain.baseUrl().toEncoded() + "/data/config.json";
    server.answer(kConfigPath, CannedAnswer::whole(302, {}, {{"Location", plainTarget}}));
    seedCache("config.json", kOldConfig);
    EXPECT_EQ(load(catalogServer()).tiers.at(0).id, "old");
    EXPECT_EQ(plain.requestCount(), 0);
}

// A body is taken only when the answer marks its end: a stated length (compressed or not) or
// chunks. Without either, only the connection's end ends it, which a cut connection gives as
// well.
TEST_F(CannedApiTest, TakesABodyOnlyWhenItsEndIsMarked) {
    const QByteArray config = QByteArray::fromStdString(kConfig);
    server.answer(kProductsPath, CannedAnswer::whole(200, QByteArray::fromStdString(kProducts)));
    const struct {
        const char* name;
        CannedAnswer answer;
        const char* tier;
    } cases[] = {
        {"stated length", CannedAnswer::whole(200, config), "bronze"},
        {"chunked", CannedAnswer::chunked(config), "bronze"},
        // Qt takes the length off an answer it decompresses.
        {"compressed, stated length",
         CannedAnswer::whole(200, qCompress(config).mid(4), {{"Content-Encoding", "deflate"}}),
         "bronze"},
        {"no length, closed", CannedAnswer::unsized(config), "old"},
        {"no length, reset", CannedAnswer::unsizedThenReset(config), "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seedCache("config.json", kOldConfig);
        server.answer(kConfigPath, c.answer);
        EXPECT_EQ(load(catalogServer()).tiers.at(0).id, c.tier);
    }
}

// One document never answered, the other trickling in without end: both give up together at
// the limit for a whole exchange, not one after the other and not never.
TEST_F(CannedApiTest, GivesUpOnBothDocumentsAtOnceAfterTheLimit) {
    server.answer(kProductsPath, CannedAnswer::silent());
    server.answer(kConfigPath, CannedAnswer::trickle());

    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(load(catalogServer()), std::exception);
    const auto elapsedMs = clock.elapsed();

    EXPECT_GE(elapsedMs, kTimeLimitMs - 1000);
    EXPECT_LE(elapsedMs, kTimeLimitMs + 8000);
    EXPECT_EQ(server.requestCount(), 2);
}

// The threads of this process named as Qt names a network client's thread
// ("QNetworkAccessManager thread", cut to 15 characters by the system).
int networkThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name == "QNetworkAccessM") ++count;
    }
    return count;
}

// At the app's shutdown a load may still wait for its answers: its client's network thread is
// ended then, and the load is left unanswered.
TEST_F(CannedApiTest, EndingTheNetworkThreadsLeavesALoadInFlightUnanswered) {
    server.answer(kProductsPath, CannedAnswer::silent());
    server.answer(kConfigPath, CannedAnswer::silent());
    const int before = networkThreads();
    auto api = std::make_unique<Api>(Api::standardClient, cache(), catalogServer());
    auto loading = api->loadShop();
    api.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount() == 2; }, 20'000));
    EXPECT_EQ(networkThreads(), before + 1);

    Api::endNetworkThreads();
    EXPECT_TRUE(QTest::qWaitFor([&] { return networkThreads() == before; }, 2'000))
        << networkThreads() - before << " network thread left";
    EXPECT_FALSE(loading.isReady());
}

// A load ended while its TLS set-up still runs resumes later without starting a request: with no
// cached copy it fails, and the server is never asked.
TEST_F(CannedApiTest, ALoadResumingAfterTheEndStartsNoRequest) {
    server.answer(kProductsPath, CannedAnswer::silent());
    server.answer(kConfigPath, CannedAnswer::silent());
    Api api(Api::standardClient, cache(), catalogServer());
    auto loading = api.loadShop();  // waits for the set-up on a worker, resumed by the loop
    Api::endNetworkThreads();
    EXPECT_THROW(runTask(std::move(loading)), std::exception);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(ApiTest, RefusesACertificateFromAnotherAuthority) {
    LocalCatalogServer trusted;
    LocalCatalogServer stranger;
    stranger.writeDocument("products.json", kProducts);
    stranger.writeDocument("config.json", kConfig);
    const CatalogServer server{stranger.baseUrl(), trusted.catalogServer().extraCas};

    EXPECT_THROW(load(server), std::exception);

    seedCache("products.json", kProducts);
    seedCache("config.json", kOldConfig);
    EXPECT_EQ(load(server).tiers.at(0).id, "old");
    EXPECT_EQ(cached("config.json"), kOldConfig);
}

// An https address on a port that was free a moment ago: nothing listens there.
QUrl closedHttpsAddress() {
    QUrl closed = [] {
        CannedHttpServer gone;
        return gone.baseUrl();
    }();
    closed.setScheme(QStringLiteral("https"));
    return closed;
}

TEST_F(ApiTest, OpensOfflineFromTheCacheOnly) {
    const CatalogServer server{closedHttpsAddress(), {}};

    EXPECT_THROW(load(server), std::exception);

    seedCache("products.json", kProducts);
    EXPECT_THROW(load(server), std::exception);  // one document alone is not a catalogue

    seedCache("config.json", kConfig);
    const Shop shop = load(server);
    EXPECT_EQ(shop.products.size(), 2u);
    EXPECT_EQ(shop.tiers.at(0).id, "bronze");
}

// The TLS library is several megabytes: a start that cannot reach the server opens the shop
// from the cache without ever loading it. The refused connection is what fails the server's
// path, at once, not the time limit.
TEST_F(ApiTest, AnOfflineStartNeverLoadsTheTlsLibrary) {
    ASSERT_FALSE(libraryLoaded("libssl.so"));
    const CatalogServer server{closedHttpsAddress(), {}};
    try {
        load(server);
        ADD_FAILURE() << "a catalogue without server and cache";
    } catch (const std::exception& failure) {
        EXPECT_NE(std::string(failure.what()).find("refused"), std::string::npos) << failure.what();
    }

    seedCache("products.json", kProducts);
    seedCache("config.json", kConfig);
    EXPECT_EQ(load(server).tiers.at(0).id, "bronze");
    EXPECT_FALSE(libraryLoaded("libssl.so"));
    EXPECT_FALSE(libraryLoaded("opensslbackend"));
}

// The HTTP client is made for the first request: a start that cannot reach the server makes
// none, and an Api's later loads use the one it made.
TEST_F(ApiTest, TheClientIsMadeOnlyOnceTheServerCanBeReached) {
    int made = 0;
    const auto counted = [&made] {
        ++made;
        return Api::standardClient();
    };
    seedCache("products.json", kProducts);
    seedCache("config.json", kConfig);
    Api offline(counted, cache(), CatalogServer{closedHttpsAddress(), {}});
    EXPECT_EQ(runTask(offline.loadShop()).tiers.at(0).id, "bronze");
    EXPECT_EQ(made, 0);

    LocalCatalogServer nginx;
    nginx.writeDocument("products.json", kProducts);
    nginx.writeDocument("config.json", kConfig);
    Api online(counted, cache(), nginx.catalogServer());
    for (int load = 1; load <= 2; ++load) {
        EXPECT_EQ(runTask(online.loadShop()).products.size(), 2u) << "load " << load;
        EXPECT_EQ(made, 1) << "load " << load;
    }
}

// Where the proxy settings send the catalogue's requests through a proxy, whether the server
// itself answers a direct connection tells nothing: the requests go to the proxy even though
// nothing listens at the server's address.
TEST_F(ApiTest, ARequestMeantForAProxyGoesToItWhateverTheDirectRouteSays) {
    class RequestsOnlyProxy : public QNetworkProxyFactory {
    public:
        explicit RequestsOnlyProxy(quint16 port) : _port(port) {}
        QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
            if (query.queryType() != QNetworkProxyQuery::UrlRequest)
                return {QNetworkProxy::NoProxy};
            return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), _port)};
        }

    private:
        quint16 _port;
    };
    CannedHttpServer proxy;  // answers the tunnel's CONNECT with 404
    QNetworkProxyFactory::setApplicationProxyFactory(
        new RequestsOnlyProxy(static_cast<quint16>(proxy.baseUrl().port())));
    seedCache("products.json", kProducts);
    seedCache("config.json", kConfig);

    // Qt sends nothing for a loopback address through a proxy; 0.0.0.0 is none, and a direct
    // connection to it reaches this machine, where nothing listens on the port.
    QUrl server = closedHttpsAddress();
    server.setHost(QStringLiteral("0.0.0.0"));
    const Shop shop = load(CatalogServer{server, {}});
    QNetworkProxyFactory::setApplicationProxyFactory(nullptr);

    EXPECT_EQ(shop.tiers.at(0).id, "bronze");
    EXPECT_GE(proxy.requestCount(), 1);
}

TEST_F(ApiTest, ACachedCopyThatIsNotJsonFailsTheLoad) {
    seedCache("products.json", kProducts);
    seedCache("config.json", "{broken");
    LocalCatalogServer nginx;  // serves nothing: 404 for both

    EXPECT_THROW(load(nginx.catalogServer()), nlohmann::json::parse_error);
}

}  // namespace
}  // namespace tk::test
