// SPDX-License-Identifier: MIT
// The catalogue client against servers on loopback that fail in every way a network can: each
// fault without a cached copy (the load fails, nothing is cached, and a new attempt succeeds
// once the server is sound), and with a cached copy (the cached catalogue within the limit,
// the cache untouched).
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <QDateTime>
#include <QProcess>
#include <QSslSocket>
#include <QThread>

#include "canned_http_server.h"
#include "core/api.h"
#include "local_catalog_server.h"
#include "platform/prefs_store.h"
#include "run_task.h"
#include "temp_dir.h"

namespace tk::test {
namespace {

const std::string kProducts = R"([{"slug":"kettle","name":"Camp kettle","price":12.5}])";
const std::string kConfig =
    R"({"tiers":[{"id":"bronze","name":"Bronze","min":0,"discount":0}],"shipping":[]})";
// The copy in the cache, told apart from the server's by its tier.
const std::string kCachedConfig =
    R"({"tiers":[{"id":"cached","name":"Cached","min":0,"discount":0}],"shipping":[]})";

const QString kProductsPath = QStringLiteral("/tovokesta/data/products.json");
const QString kConfigPath = QStringLiteral("/tovokesta/data/config.json");

// Time allowed beyond the exchange's own limit for reading the cache and handing over.
constexpr qint64 kFallbackMarginMs = 1000;
// The catalogue's time limit for a whole exchange, as its customers are promised it (not read
// from the client, whose own constant a longer limit would change with it).
constexpr qint64 kTimeLimitMs = 12'000;

// The servers a fault is staged on. nginx's authority is the one the client trusts; the
// scripted TLS server presents nginx's certificate unless a case gives it another.
class FaultLab {
public:
    LocalCatalogServer nginx;
    CannedHttpServer scripted{TlsIdentity{nginx.certificateFile(), nginx.keyFile()}};
    std::unique_ptr<CannedHttpServer> plain;     // http, for redirects to it
    std::unique_ptr<CannedHttpServer> imposter;  // TLS with a certificate of the case's own
    std::unique_ptr<LocalCatalogServer> stranger;

    CatalogServer trusting(const QUrl& base) const {
        return CatalogServer{base, nginx.catalogServer().extraCas};
    }

    // Both documents answered so by the scripted server.
    CatalogServer scriptedAnswer(const CannedAnswer& answer) {
        scripted.answer(kProductsPath, answer);
        scripted.answer(kConfigPath, answer);
        return trusting(scripted.baseUrl());
    }

    CatalogServer mendScripted() {
        scripted.answer(kProductsPath,
                        CannedAnswer::whole(200, QByteArray::fromStdString(kProducts)));
        scripted.answer(kConfigPath, CannedAnswer::whole(200, QByteArray::fromStdString(kConfig)));
        return trusting(scripted.baseUrl());
    }

    CatalogServer mendNginx() {
        nginx.writeDocument("products.json", kProducts);
        nginx.writeDocument("config.json", kConfig);
        return nginx.catalogServer();
    }

    // A server certificate from nginx's own authority, made with the given openssl options.
    TlsIdentity issue(const QString& name, const QString& altNames, const QStringList& options) {
        const auto state = nginx.caFile().parent_path();
        const auto key = _certs.path() / (name.toStdString() + ".key");
        const auto request = _certs.path() / (name.toStdString() + ".csr");
        const auto certificate = _certs.path() / (name.toStdString() + ".crt");
        const auto extensions = _certs.write(name.toStdString() + ".ext",
                                             "subjectAltName=" + altNames.toStdString() + "\n");
        _openssl({"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                  "-nodes", "-subj", "/CN=" + name, "-keyout", _native(key), "-out",
                  _native(request)});
        _openssl(QStringList{"x509", "-req", "-sha256", "-in", _native(request), "-CA",
                             _native(nginx.caFile()), "-CAkey", _native(state / "ca.key"),
                             "-set_serial", "7", "-extfile", _native(extensions), "-out",
                             _native(certificate)} +
                 options);
        return TlsIdentity{certificate, key};
    }

    CatalogServer imposterWith(const TlsIdentity& identity) {
        imposter = std::make_unique<CannedHttpServer>(identity);
        imposter->answer(kProductsPath,
                         CannedAnswer::whole(200, QByteArray::fromStdString(kProducts)));
        imposter->answer(kConfigPath, CannedAnswer::whole(200, QByteArray::fromStdString(kConfig)));
        return trusting(imposter->baseUrl());
    }

private:
    static QString _native(const std::filesystem::path& path) {
        return QString::fromStdString(path.string());
    }

    static void _openssl(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral("openssl"), arguments);
        if (!process.waitForFinished(30'000) || process.exitCode() != 0) {
            throw std::runtime_error("openssl failed: " +
                                     process.readAllStandardError().toStdString());
        }
    }

    TempDir _certs;
};

struct NetworkFault {
    const char* name;
    // Stages the fault and gives the address where the client meets it.
    std::function<CatalogServer(FaultLab&)> stage;
    // Makes the server sound again and gives its address.
    std::function<CatalogServer(FaultLab&)> mend;

    friend void PrintTo(const NetworkFault& fault, std::ostream* out) { *out << fault.name; }
};

class NetworkFaultTest : public ::testing::TestWithParam<NetworkFault> {
protected:
    NetworkFaultTest() {
        _store = runTask(platform::PrefsStore::open(_prefsDir.path() / "preferences.json"));
    }

    // Each load's client is let go of with deleteLater once its Api is gone, after the load's
    // event loop has ended. A running application's loop would delete it; here the deletion
    // is done before the next case, or the program's exit leaves the client and every
    // connection it kept behind.
    ~NetworkFaultTest() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One load attempt, as the start-up and "Try again" make it: a new client each time.
    Shop load(const CatalogServer& server) const {
        return runTask(Api(Api::standardClient, _cache(), server).loadShop());
    }

    std::optional<std::string> cached(const std::string& name) const {
        return _store->getString(std::string(PrefsCache::kKeyPrefix) + name);
    }

    void seedCache(const std::string& name, const std::string& text) const {
        runTask(_cache().write(name, text));
    }

    // Made before the servers, which need the application object.
    QCoreApplication& application = ensureApplication();
    FaultLab lab;

private:
    PrefsCache _cache() const {
        return PrefsCache([store = _store]() -> QCoro::Task<std::shared_ptr<platform::PrefsStore>> {
            co_return store;
        });
    }

    TempDir _prefsDir;
    std::shared_ptr<platform::PrefsStore> _store;
};

TEST_P(NetworkFaultTest, FallsBackToTheCacheOrFailsUntilTheServerIsSound) {
    const CatalogServer faulty = GetParam().stage(lab);

    EXPECT_THROW(load(faulty), std::exception);
    EXPECT_EQ(cached("products.json"), std::nullopt);
    EXPECT_EQ(cached("config.json"), std::nullopt);

    seedCache("products.json", kProducts);
    seedCache("config.json", kCachedConfig);
    // Timed from the request where the scripted server saw one, else from the connection where
    // the plain server took one (a stalled handshake), else from the load's start. Setting up
    // the client (the system's and the extra authorities) comes before the exchange's limit
    // starts, and may take seconds on a loaded machine under the sanitizers.
    const int requestsBefore = lab.scripted.requestCount();
    const int plainConnectionsBefore = lab.plain ? lab.plain->connectionCount() : 0;
    const qint64 startMs = QDateTime::currentMSecsSinceEpoch();
    const Shop fallback = load(faulty);
    const qint64 endMs = QDateTime::currentMSecsSinceEpoch();
    const qint64 fromMs =
        lab.scripted.requestCount() > requestsBefore ? lab.scripted.requestTimeMs(requestsBefore)
        : lab.plain && lab.plain->connectionCount() > plainConnectionsBefore
            ? lab.plain->connectionTimeMs(plainConnectionsBefore)
            : startMs;
    const qint64 elapsedMs = endMs - fromMs;
    EXPECT_LE(elapsedMs, kTimeLimitMs + kFallbackMarginMs);
    ASSERT_EQ(fallback.tiers.size(), 1u);
    EXPECT_EQ(fallback.tiers[0].id, "cached");
    EXPECT_EQ(fallback.products.size(), 1u);
    EXPECT_EQ(cached("config.json"), kCachedConfig);
    RecordProperty("fallback_ms", std::to_string(elapsedMs));

    const Shop fresh = load(GetParam().mend(lab));
    EXPECT_EQ(fresh.tiers.at(0).id, "bronze");
    EXPECT_EQ(cached("config.json"), kConfig);
}

using TimeLimitTest = NetworkFaultTest;

// The limit holds to within half a second, never early. The client meets a stalled TLS
// handshake, with no extra authority to load, so next to nothing runs before the limit's timer
// starts. The load starts just after a whole second of the monotonic clock, where a coarse
// timer would round its end down to that second.
TEST_F(TimeLimitTest, StalledServerIsGivenUpOnWithinHalfASecondAfterTheLimit) {
    using namespace std::chrono;
    QSslSocket::supportsSsl();  // loads the TLS library outside the measurement
    lab.plain = std::make_unique<CannedHttpServer>();
    QUrl stalled = lab.plain->baseUrl();
    stalled.setScheme(QStringLiteral("https"));

    const auto secondFraction = [] {
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() % 1000;
    };
    while (secondFraction() < 100 || secondFraction() >= 120) QThread::msleep(1);
    const auto start = steady_clock::now();
    EXPECT_THROW(load(CatalogServer{stalled, {}}), std::exception);
    const auto elapsed = duration_cast<milliseconds>(steady_clock::now() - start);

    EXPECT_GE(elapsed.count(), kTimeLimitMs);
    EXPECT_LE(elapsed.count(), kTimeLimitMs + 500);
}

CatalogServer mendScripted(FaultLab& lab) {
    return lab.mendScripted();
}

CatalogServer mendNginx(FaultLab& lab) {
    return lab.mendNginx();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, NetworkFaultTest,
    ::testing::Values(
        NetworkFault{"ConnectionRefused",
                     [](FaultLab& lab) {
                         // A port that was free a moment ago: nothing listens there.
                         QUrl closed = [] { return CannedHttpServer().baseUrl(); }();
                         closed.setScheme(QStringLiteral("https"));
                         return lab.trusting(closed);
                     },
                     mendNginx},
        NetworkFault{"NeverAnswered",
                     [](FaultLab& lab) { return lab.scriptedAnswer(CannedAnswer::silent()); },
                     mendScripted},
        NetworkFault{"DripsAByteASecondPastTheLimit",
                     [](FaultLab& lab) { return lab.scriptedAnswer(CannedAnswer::drip(1000)); },
                     mendScripted},
        NetworkFault{"NotFound", [](FaultLab& lab) { return lab.nginx.catalogServer(); },
                     mendNginx},
        NetworkFault{
            "ServerError",
            [](FaultLab& lab) { return lab.scriptedAnswer(CannedAnswer::whole(500, "boom")); },
            mendScripted},
        NetworkFault{
            "MovedToHttp",
            [](FaultLab& lab) {
                lab.plain = std::make_unique<CannedHttpServer>();
                lab.plain->answer(kProductsPath,
                                  CannedAnswer::whole(200, QByteArray::fromStdString(kProducts)));
                lab.plain->answer(kConfigPath,
                                  CannedAnswer::whole(200, QByteArray::fromStdString(kConfig)));
                const QByteArray target = lab.plain->baseUrl().toEncoded();
                lab.scripted.answer(
                    kProductsPath,
                    CannedAnswer::whole(301, {}, {{"Location", target + "/data/products.json"}}));
                lab.scripted.answer(
                    kConfigPath,
                    CannedAnswer::whole(301, {}, {{"Location", target + "/data/config.json"}}));
                return lab.trusting(lab.scripted.baseUrl());
            },
            [](FaultLab& lab) {
                EXPECT_EQ(lab.plain->requestCount(), 0);
                return lab.mendScripted();
            }},
        NetworkFault{"NotJson",
                     [](FaultLab& lab) {
                         return lab.scriptedAnswer(CannedAnswer::whole(200, R"({"tiers": [)"));
                     },
                     mendScripted},
        NetworkFault{"InvalidUtf8",
                     [](FaultLab& lab) {
                         return lab.scriptedAnswer(
                             CannedAnswer::whole(200, "[{\"slug\":\"\xC3\x28\",\"x\":1}]"));
                     },
                     mendScripted},
        NetworkFault{"CutShort",
                     [](FaultLab& lab) {
                         // Whole JSON documents, but the header promised more.
                         lab.scripted.answer(
                             kProductsPath,
                             CannedAnswer::cutShort(QByteArray::fromStdString(kProducts)));
                         lab.scripted.answer(kConfigPath, CannedAnswer::cutShort(
                                                              QByteArray::fromStdString(kConfig)));
                         return lab.trusting(lab.scripted.baseUrl());
                     },
                     mendScripted},
        NetworkFault{"UnknownAuthority",
                     [](FaultLab& lab) {
                         lab.stranger = std::make_unique<LocalCatalogServer>();
                         lab.stranger->writeDocument("products.json", kProducts);
                         lab.stranger->writeDocument("config.json", kConfig);
                         return lab.trusting(lab.stranger->baseUrl());
                     },
                     mendNginx},
        NetworkFault{"ExpiredCertificate",
                     [](FaultLab& lab) {
                         return lab.imposterWith(
                             lab.issue("expired", "IP:127.0.0.1,DNS:localhost", {"-days", "-1"}));
                     },
                     mendNginx},
        NetworkFault{"HugeBody",
                     [](FaultLab& lab) {
                         // Valid catalogue documents, padded to twice the limit and sent
                         // without a length: the client must stop reading by itself.
                         const QByteArray padding(2 * Api::kMaxBodyBytes, ' ');
                         const auto padded = [&](const std::string& text) {
                             return QByteArray::fromStdString(text).insert(1, padding);
                         };
                         lab.scripted.answer(kProductsPath, CannedAnswer::unsized(padded(kProducts)));
                         lab.scripted.answer(kConfigPath, CannedAnswer::unsized(padded(kConfig)));
                         return lab.trusting(lab.scripted.baseUrl());
                     },
                     mendScripted},
        NetworkFault{"UnsizedBodyEndedByAReset",
                     [](FaultLab& lab) {
                         // Whole documents, but nothing marks their end: the connection's
                         // reset ends them, as it would end one cut short.
                         lab.scripted.answer(
                             kProductsPath,
                             CannedAnswer::unsizedThenReset(QByteArray::fromStdString(kProducts)));
                         lab.scripted.answer(kConfigPath, CannedAnswer::unsizedThenReset(
                                                              QByteArray::fromStdString(kConfig)));
                         return lab.trusting(lab.scripted.baseUrl());
                     },
                     mendScripted},
        NetworkFault{"RedirectLoop",
                     [](FaultLab& lab) {
                         const QByteArray base = lab.scripted.baseUrl().toEncoded();
                         for (const QString& path : {kProductsPath, kConfigPath}) {
                             const QByteArray self =
                                 base + path.toUtf8().mid(QByteArrayView("/tovokesta").size());
                             lab.scripted.answer(path,
                                                 CannedAnswer::whole(302, {}, {{"Location", self}}));
                         }
                         return lab.trusting(lab.scripted.baseUrl());
                     },
                     mendScripted},
        NetworkFault{"StalledTlsHandshake",
                     [](FaultLab& lab) {
                         // A plain server takes the connection and never answers the hello.
                         lab.plain = std::make_unique<CannedHttpServer>();
                         QUrl stalled = lab.plain->baseUrl();
                         stalled.setScheme(QStringLiteral("https"));
                         return lab.trusting(stalled);
                     },
                     mendScripted},
        NetworkFault{"CertificateForAnotherHost",
                     [](FaultLab& lab) {
                         return lab.imposterWith(
                             lab.issue("elsewhere", "DNS:shop.example.org", {"-days", "30"}));
                     },
                     mendNginx}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tk::test
