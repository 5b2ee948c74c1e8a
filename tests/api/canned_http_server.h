// SPDX-License-Identifier: MIT
#pragma once
// A scripted HTTP or HTTPS server on loopback for the answers a plain file server does not
// give: any status, bodies with chosen bytes and headers, redirects, silence, a body that
// trickles in a byte at a time without end, one without a stated length (ended by a close or
// by a reset), and one sent in chunks. Unknown paths get
// 404. A plain server asked for HTTPS stalls the client's TLS handshake: it never answers.
#include <filesystem>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace tk::test {

struct CannedAnswer {
    enum class Kind { Whole, Silent, Trickle, CutShort, Unsized, UnsizedReset, Chunked };

    Kind kind = Kind::Whole;
    int status = 200;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    int dripIntervalMs = 500;  // Trickle: the time between two bytes

    static CannedAnswer whole(int status, QByteArray body = {},
                              QList<std::pair<QByteArray, QByteArray>> headers = {});
    // Reads the request and never answers.
    static CannedAnswer silent();
    // Sends a 200 header promising a large body, then one byte every half second.
    static CannedAnswer trickle();
    // The same, one byte every `intervalMs`.
    static CannedAnswer drip(int intervalMs);
    // A 200 header promising more bytes than `body`, then `body`, then the connection closes.
    static CannedAnswer cutShort(QByteArray body);
    // A 200 header without a length, then `body` as fast as the client takes it, then the
    // connection closes.
    static CannedAnswer unsized(QByteArray body);
    // The same, but once `body` has been sent the connection is reset (a TCP reset, no TLS
    // close), as a dropped connection or a crashed server ends it.
    static CannedAnswer unsizedThenReset(QByteArray body);
    // A 200 header with "Transfer-Encoding: chunked", `body` as one chunk, then the last chunk.
    static CannedAnswer chunked(QByteArray body);
};

// The certificate and key files a TLS server presents.
struct TlsIdentity {
    std::filesystem::path certificate;
    std::filesystem::path key;
};

class CannedHttpServer : public QObject {
public:
    // Plain HTTP without an identity, HTTPS with one. Throws when it cannot listen.
    explicit CannedHttpServer(std::optional<TlsIdentity> tls = std::nullopt);
    ~CannedHttpServer() override;

    // From now on, answers requests for `path` (e.g. "/tovokesta/data/config.json") so.
    void answer(const QString& path, CannedAnswer answer);

    // http(s)://127.0.0.1:PORT/tovokesta
    QUrl baseUrl() const;
    // The number of complete requests read so far.
    int requestCount() const { return _requests; }
    // When request number `index` (from 0) had been read, in ms since the epoch.
    qint64 requestTimeMs(int index) const { return _requestTimesMs.at(index); }
    // The number of connections taken so far, and when number `index` (from 0) was taken.
    int connectionCount() const { return static_cast<int>(_connectionTimesMs.size()); }
    qint64 connectionTimeMs(int index) const { return _connectionTimesMs.at(index); }

private:
    void _accept(QTcpSocket* socket);
    void _respond(QTcpSocket* socket, const QString& path);
    // Resets the connection once everything written to it has gone out.
    static void _resetWhenSent(QTcpSocket* socket);

    std::unique_ptr<QTcpServer> _server;
    bool _tls = false;
    QHash<QString, CannedAnswer> _answers;
    int _requests = 0;
    QList<qint64> _requestTimesMs;
    QList<qint64> _connectionTimesMs;
};

}  // namespace tk::test
