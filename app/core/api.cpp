// SPDX-License-Identifier: MIT
#include "core/api.h"

#include "core/socket_settled.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "json/json_text.h"

namespace tk {
namespace {

// Qt objects that may be in the middle of emitting a signal when their owner lets go of them
// are deleted from the event loop instead.
struct DeleteLater {
    void operator()(QObject* object) const {
        if (object != nullptr) {
            object->deleteLater();
        }
    }
};

template <typename T>
using LaterPtr = std::unique_ptr<T, DeleteLater>;

// A session's client, made by its maker for the first request and deleted from the event loop
// once the session lets go of it. While the session holds it, it is listed for
// Api::endNetworkThreads, which ends it.
class HeldClient {
public:
    explicit HeldClient(Api::ClientMaker make);
    HeldClient(const HeldClient&) = delete;
    HeldClient& operator=(const HeldClient&) = delete;
    ~HeldClient();

    // The client, made on the first call.
    QNetworkAccessManager& get() {
        if (!_client) _client.reset(_make().release());
        return *_client;
    }
    // Whether its network thread was ended for the shutdown: no request starts then (a host
    // may run the event loop after the shutdown, where a load could resume).
    bool ended() const { return _ended; }
    void end() {
        _ended = true;
        // Asks the client's thread to quit and waits for it.
        if (_client) _client->clearConnectionCache();
    }

private:
    Api::ClientMaker _make;
    LaterPtr<QNetworkAccessManager> _client;
    bool _ended = false;
};

// The clients that sessions hold. Plain pointers into the sessions: they also keep a load that
// never resumes reachable (session, client or probe connection, its connection to the load),
// as a leak checker sees it at the exit; so the list itself is never destroyed.
std::vector<HeldClient*>& _heldClients() {
    static auto* clients = new std::vector<HeldClient*>;
    return *clients;
}

HeldClient::HeldClient(Api::ClientMaker make) : _make(std::move(make)) {
    _heldClients().push_back(this);
}

HeldClient::~HeldClient() {
    auto& held = _heldClients();
    held.erase(std::remove(held.begin(), held.end(), this), held.end());
}

bool _isHttpsAddress(const QUrl& url) {
    return url.isValid() && url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 &&
           !url.host().isEmpty();
}

QUrl _documentUrl(const QUrl& base, const QString& name) {
    QString path = base.path();
    while (path.endsWith(u'/')) {
        path.chop(1);
    }
    QUrl url = base;
    url.setPath(path + QStringLiteral("/data/") + name);
    return url;
}

// The TLS settings of the requests: the system's certificate authorities, plus the extra ones
// if any. The first call loads the TLS library, and reading the system's store for the extra
// authorities takes a noticeable time too, so this runs on a worker thread.
QSslConfiguration _tlsConfiguration(const QList<QSslCertificate>& extraCas) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!extraCas.isEmpty()) {
        tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + extraCas);
    }
    return tls;
}

// The TLS library keeps state per thread, freed by a handler that runs as the thread ends, and
// frees all of its state in a handler at the program's exit. A pooled thread that used it ends
// only when the application object goes, just before the exit, and nothing waits for its end
// handlers, so the two could run together: a crash at exit. The library is used on a thread of
// its own instead, ended with its handlers before the result is handed on. (Even an empty
// configuration loads the library, so none is made on the calling thread.)
QSslConfiguration _tlsConfigurationOnEndedThread(const QList<QSslCertificate>& extraCas) {
#if defined(_WIN32)
    // Windows' own TLS (Schannel) has no such handlers, and Qt on a thread it did not start
    // crashed there now and then (under wine): the pool's thread serves.
    return _tlsConfiguration(extraCas);
#endif
    std::optional<QSslConfiguration> tls;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            tls = _tlsConfiguration(extraCas);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return std::move(*tls);
}

std::string _timeLimitText() {
    return "no complete answer within " + std::to_string(Api::kTimeoutMs / 1000) + " s";
}

// Whether the server can be reached at all, asked before a load sets up TLS: setting it up
// loads the TLS library, several megabytes that a start without the server never needs. A
// plain TCP connection to the server's port, closed at once, within `timeoutMs`. Gives the
// reason when the connection was refused, the host is unknown, the network unreachable, or
// nothing answered in time; gives none when it connected or failed otherwise, which the
// request itself then meets and reports. The requests go through a proxy when the proxy
// settings name one for the address; then only the request can tell, and nothing is asked.
// `socket` is the caller's, unconnected.
QCoro::Task<std::optional<std::string>> _unreachable(QTcpSocket* socket, const QUrl& base,
                                                     int timeoutMs) {
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(base));
    if (!proxies.isEmpty() && proxies.first().type() != QNetworkProxy::NoProxy) {
        co_return std::nullopt;
    }
    socket->setProxy(QNetworkProxy::NoProxy);
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    socket->connectToHost(base.host(), static_cast<quint16>(base.port(443)));
    // Looking the host up, then connecting; an error ends either in the unconnected state.
    if (!co_await socketSettled(socket, deadline)) {
        co_return _timeLimitText();
    }
    if (socket->state() == QAbstractSocket::ConnectedState) {
        socket->abort();
        co_return std::nullopt;
    }
    switch (socket->error()) {
        case QAbstractSocket::ConnectionRefusedError:
        case QAbstractSocket::HostNotFoundError:
        case QAbstractSocket::NetworkError:
        case QAbstractSocket::SocketTimeoutError:
            co_return socket->errorString().toStdString();
        default:
            co_return std::nullopt;
    }
}

QNetworkRequest _request(const QUrl& base, const QString& name,
                         const QSslConfiguration& tls) {
    QNetworkRequest request(_documentUrl(base, name));
    // Redirects are followed, but never from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setSslConfiguration(tls);
    return request;
}

// Whether the body's end is marked in the answer itself: by a stated length (a shorter body
// fails the reply; Qt moves the length of a body it decompresses to an attribute of its own),
// by the last chunk of a chunked body, or by the end of an HTTP/2 stream. Otherwise only the
// connection's end ends the body, and Qt takes a reset or a connection cut without a TLS close
// for that end as well, so the body may be cut short.
bool _endIsMarked(const QNetworkReply& reply) {
    if (reply.header(QNetworkRequest::ContentLengthHeader).isValid()) return true;
    if (reply.attribute(QNetworkRequest::OriginalContentLengthAttribute).isValid()) return true;
    if (reply.attribute(QNetworkRequest::Http2WasUsedAttribute).toBool()) return true;
    const QList<QByteArray> codings = reply.rawHeader("Transfer-Encoding").split(',');
    return !codings.isEmpty() &&
           codings.last().trimmed().compare("chunked", Qt::CaseInsensitive) == 0;
}

// GETs the request and gives the body of a 200 answer. Throws for anything else: "HTTP <code>"
// for another status, the network error's text, a time-out when the exchange takes longer
// than `timeoutMs`, or a body larger than Api::kMaxBodyBytes (in both cases the reply is
// aborted at once, so nothing more is read).
QCoro::Task<QByteArray> _download(HeldClient& client, QNetworkRequest request, int timeoutMs) {
    if (client.ended()) {
        throw std::runtime_error("the app is shutting down");
    }
    const LaterPtr<QNetworkReply> reply(client.get().get(request));
    auto timedOut = std::make_shared<bool>(false);
    // A precise timer: a coarse one may fire up to 5 % of the limit early or late.
    QTimer::singleShot(timeoutMs, Qt::PreciseTimer, reply.get(), [timedOut, r = reply.get()] {
        *timedOut = true;
        r->abort();
    });
    auto tooLarge = std::make_shared<bool>(false);
    const auto stopWhenTooLarge = [tooLarge, r = reply.get()] {
        const QVariant announced = r->header(QNetworkRequest::ContentLengthHeader);
        if (*tooLarge || (r->bytesAvailable() <= Api::kMaxBodyBytes &&
                          announced.toLongLong() <= Api::kMaxBodyBytes)) {
            return;
        }
        *tooLarge = true;
        r->abort();
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), stopWhenTooLarge);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), stopWhenTooLarge);
    co_await reply.get();

    if (*timedOut) {
        throw std::runtime_error(_timeLimitText());
    }
    if (*tooLarge) {
        throw std::runtime_error("the document is larger than " +
                                 std::to_string(Api::kMaxBodyBytes) + " bytes");
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200) {
        throw std::runtime_error("HTTP " + std::to_string(status.toInt()));
    }
    if (reply->error() != QNetworkReply::NoError) {
        throw std::runtime_error(reply->errorString().toStdString());
    }
    if (!status.isValid()) {
        throw std::runtime_error("the answer has no HTTP status");
    }
    if (!_endIsMarked(*reply)) {
        throw std::runtime_error("the answer's body has no stated length, so it may be cut short");
    }
    co_return reply->readAll();
}

// The body as text, which must be well-formed UTF-8 whatever the declared character set.
std::string _utf8Text(const QByteArray& body) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decoder.decode(body);
    if (decoder.hasError()) {
        throw std::runtime_error("the document is not valid UTF-8");
    }
    return body.toStdString();
}

}  // namespace

CatalogServer CatalogServer::fromEnvironment() {
    CatalogServer server{QUrl(QStringLiteral(TOVOKESTA_CATALOG_BASE)), {}};
    const QUrl override(qEnvironmentVariable("TOVOKESTA_CATALOG_URL"), QUrl::StrictMode);
    if (_isHttpsAddress(override)) {
        server.base = override;
    }
    const QString caFile = qEnvironmentVariable("TOVOKESTA_CATALOG_CA");
    if (!caFile.isEmpty()) {
        server.extraCas = QSslCertificate::fromPath(caFile, QSsl::Pem);
    }
    return server;
}

QString CatalogServer::displayAddress() const {
    QUrl shown = base;
    if (shown.port() == 443) {
        shown.setPort(-1);
    }
    QString text = shown.toString(QUrl::RemoveScheme | QUrl::RemoveUserInfo | QUrl::RemoveQuery |
                                  QUrl::RemoveFragment | QUrl::StripTrailingSlash);
    if (text.startsWith(u"//")) {
        text.remove(0, 2);
    }
    return text;
}

PrefsCache::PrefsCache(PrefsOpener opener) : _opener(std::move(opener)) {}

QCoro::Task<std::optional<std::string>> PrefsCache::read(std::string name) {
    const auto store = co_await _opener();
    co_return store->getString(std::string(kKeyPrefix) + name);
}

QCoro::Task<> PrefsCache::write(std::string name, std::string text) {
    const auto store = co_await _opener();
    if (!co_await store->setString(std::string(kKeyPrefix) + name, std::move(text))) {
        throw std::runtime_error("the cached copy of " + name + " could not be saved");
    }
}

struct Api::Session {
    HeldClient client;
    PrefsCache cache;
    CatalogServer server;
    std::optional<QSslConfiguration> tls;  // made by the first load
    // The connection a load makes before its requests. Held here, it keeps a load that waits on
    // it at shutdown reachable, as the client does.
    LaterPtr<QTcpSocket> probe;
};

std::unique_ptr<QNetworkAccessManager> Api::standardClient() {
    return std::make_unique<QNetworkAccessManager>();
}

Api::Api(ClientMaker makeClient, PrefsCache cache, CatalogServer server)
    : _session(new Session{HeldClient(std::move(makeClient)), std::move(cache), std::move(server),
                           std::nullopt, nullptr}) {}

Api::~Api() = default;

void Api::endNetworkThreads() {
    for (HeldClient* client : _heldClients()) client->end();
}

QCoro::Task<Shop> Api::loadShop() {
    return _loadShop(_session);
}

QCoro::Task<Shop> Api::_loadShop(std::shared_ptr<Session> session) {
    // The limit of an exchange starts with the connection; the TLS set-up in between, work of
    // this machine's, is not counted.
    QElapsedTimer sinceConnecting;
    sinceConnecting.start();
    session->probe.reset(new QTcpSocket);
    const std::optional<std::string> unreachable =
        co_await _unreachable(session->probe.get(), session->server.base, kTimeoutMs);
    session->probe.reset();
    const qint64 connectingMs = sinceConnecting.elapsed();
    if (!unreachable && !session->tls && !session->client.ended()) {
        session->tls =
            co_await QtConcurrent::run(_tlsConfigurationOnEndedThread, session->server.extraCas);
    }
    const Exchange exchange{unreachable,
                            static_cast<int>(std::max<qint64>(kTimeoutMs - connectingMs, 1))};
    // Both fetches start here and run side by side; each holds its own share of the session.
    auto productsFetch = _fetch(session, QStringLiteral("products.json"), exchange);
    auto configFetch = _fetch(session, QStringLiteral("config.json"), exchange);

    // Wait for both even when the first fails, then report the first failure.
    std::exception_ptr failure;
    Fetched products;
    Fetched config;
    try {
        products = co_await std::move(productsFetch);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        config = co_await std::move(configFetch);
    } catch (...) {
        if (!failure) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }

    if (!products.value.is_array()) {
        throw JsonFieldError("the products document is not a JSON array");
    }
    if (!config.value.is_object()) {
        throw JsonFieldError("the configuration document is not a JSON object");
    }
    Shop shop = Shop::parse(products.value, config.value);
    // Only documents that built the catalogue replace the cached copies, so that the cache
    // always holds the last good text: a document that breaks a record rule would otherwise
    // make every later start fail, offline too. A failed write is tried again by the store;
    // the text is in its memory already, where a later fallback would find it.
    for (auto* fetched : {&products, &config}) {
        if (!fetched->freshText) continue;
        const std::string name = fetched == &products ? "products.json" : "config.json";
        try {
            co_await session->cache.write(name, std::move(*fetched->freshText));
        } catch (const std::exception&) {
        }
    }
    co_return shop;
}

QCoro::Task<Api::Fetched> Api::_fetch(std::shared_ptr<Session> session, QString name,
                                      Exchange exchange) {
    const std::string documentName = name.toStdString();
    std::exception_ptr serverFailure;
    try {
        if (exchange.unreachable) {
            throw std::runtime_error(*exchange.unreachable);
        }
        if (!session->tls) {
            throw std::runtime_error("the app is shutting down");
        }
        const QByteArray body =
            co_await _download(session->client, _request(session->server.base, name, *session->tls),
                               exchange.timeoutMs);
        std::string text = _utf8Text(body);
        Json value = parseJsonText(text, ByteOrderMark::Refuse);
        co_return Fetched{std::move(value), std::move(text)};
    } catch (...) {
        serverFailure = std::current_exception();
    }

    const std::optional<std::string> cached = co_await session->cache.read(documentName);
    if (!cached) {
        std::rethrow_exception(serverFailure);
    }
    co_return Fetched{parseJsonText(*cached, ByteOrderMark::Refuse), std::nullopt};
}

}  // namespace tk
