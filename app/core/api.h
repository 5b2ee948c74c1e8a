// SPDX-License-Identifier: MIT
#pragma once
// The catalogue client: fetches the two catalogue documents over HTTPS, falls back to the
// last good copy kept in the preference store, and builds the Shop.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QUrl>

#include "core/catalog.h"
#include "platform/prefs_opener.h"

namespace tk {

// Where the catalogue lives. The base address is fixed at build time; for development and
// tests TOVOKESTA_CATALOG_URL (an absolute https address, anything else ignored) replaces it
// and TOVOKESTA_CATALOG_CA names a PEM file of extra certificate authorities trusted for
// catalogue requests only.
struct CatalogServer {
    QUrl base;  // e.g. https://catalog.example.com/tovokesta
    QList<QSslCertificate> extraCas;

    static CatalogServer fromEnvironment();
    // The address as the error screen names it: host and path, without the scheme.
    QString displayAddress() const;
};

// Keeps each catalogue document's last good text under "tk-cache-" + name.
class PrefsCache {
public:
    static constexpr std::string_view kKeyPrefix = "tk-cache-";

    explicit PrefsCache(PrefsOpener opener = platform::PrefsStore::instance);
    QCoro::Task<std::optional<std::string>> read(std::string name);
    QCoro::Task<> write(std::string name, std::string text);

private:
    PrefsOpener _opener;
};

class Api {
public:
    // Makes the HTTP client of the requests. It is called when a load first finds the server
    // reachable, and not at all when it never does: a start without the server needs none.
    using ClientMaker = std::function<std::unique_ptr<QNetworkAccessManager>()>;
    // Qt's own client.
    static std::unique_ptr<QNetworkAccessManager> standardClient();

    // Limit for one whole exchange, from connecting to the last byte of the body.
    static constexpr int kTimeoutMs = 12000;
    // Limit for a document's body as received (after any content decoding): a larger answer
    // fails like any bad one, and its reading stops as soon as it passes the limit.
    static constexpr qint64 kMaxBodyBytes = 8 * 1024 * 1024;

    Api(ClientMaker makeClient, PrefsCache cache,
        CatalogServer server = CatalogServer::fromEnvironment());
    ~Api();

    // Both documents at once; fails (throws) when either cannot be had or the catalogue is
    // malformed. A running load keeps what it needs alive, so the Api may be destroyed
    // before the load finishes.
    QCoro::Task<Shop> loadShop();

    // Ends the network thread of every client that a load still holds; a request in flight is
    // then never answered and its load never resumes, and no request starts any more (a later
    // one fails at once). For the app's shutdown: the TLS library frees its state at the
    // program's exit, and a network thread still using it then would crash the exit.
    static void endNetworkThreads();

private:
    // The client, the cache and the server, shared by the Api and its running fetches.
    struct Session;
    // What a load found out before its requests: why the server cannot be reached, if it
    // cannot, and how long each exchange has left of the limit.
    struct Exchange {
        std::optional<std::string> unreachable;
        int timeoutMs = kTimeoutMs;
    };

    // A document's value, and its text when it came from the server now (not from the cache).
    struct Fetched {
        Json value;
        std::optional<std::string> freshText;
    };

    // The load itself: it holds its own share of the session, never the Api.
    static QCoro::Task<Shop> _loadShop(std::shared_ptr<Session> session);
    static QCoro::Task<Fetched> _fetch(std::shared_ptr<Session> session, QString name,
                                       Exchange exchange);

    std::shared_ptr<Session> _session;
};

}  // namespace tk
