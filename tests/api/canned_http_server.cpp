// SPDX-License-Identifier: MIT
#include "canned_http_server.h"

#include <sys/socket.h>

#include <stdexcept>

#include <QDateTime>
#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

namespace tk::test {
namespace {

// Plays back prepared HTTP answers over plain TCP or TLS on loopback. The factories build a
// CannedAnswer, answer() stores it under a path, and each new connection goes to _accept, which
// gathers bytes until the header's blank line and passes the request target to _respond. That
// looks the answer up and, by its kind, writes it and closes, keeps the connection open or resets
// it. All of it runs on Qt signals, so nothing is accepted or answered unless the event loop of
// the server's thread runs.
QByteArray _fileBytes(const std::filesystem::path& file) {
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return in.readAll();
}

// A negative length leaves the header out.
QByteArray _head(int status, qsizetype contentLength,
                 const QList<std::pair<QByteArray, QByteArray>>& headers) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " Canned\r\n";
    // Zero still writes "Content-Length: 0", so an answer with an empty body, such as a redirect,
    // has a clear end.
    if (contentLength >= 0) head += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& [name, value] : headers) {
        head += name + ": " + value + "\r\n";
    }
    return head + "\r\n";
}

}  // namespace

CannedAnswer CannedAnswer::whole(int status, QByteArray body,
                                 QList<std::pair<QByteArray, QByteArray>> headers) {
    return CannedAnswer{Kind::Whole, status, std::move(body), std::move(headers)};
}

CannedAnswer CannedAnswer::silent() {
    return CannedAnswer{Kind::Silent, 0, {}, {}};
}

CannedAnswer CannedAnswer::trickle() {
    return CannedAnswer{Kind::Trickle, 200, {}, {}};
}

CannedAnswer CannedAnswer::drip(int intervalMs) {
    // Only the interval differs from trickle(), whose 500 ms comes from the struct's default.
    CannedAnswer answer = trickle();
    answer.dripIntervalMs = intervalMs;
    return answer;
}

CannedAnswer CannedAnswer::cutShort(QByteArray body) {
    return CannedAnswer{Kind::CutShort, 200, std::move(body), {}};
}

CannedAnswer CannedAnswer::unsized(QByteArray body) {
    return CannedAnswer{Kind::Unsized, 200, std::move(body), {}};
}

CannedAnswer CannedAnswer::unsizedThenReset(QByteArray body) {
    return CannedAnswer{Kind::UnsizedReset, 200, std::move(body), {}};
}

CannedAnswer CannedAnswer::chunked(QByteArray body) {
    return CannedAnswer{Kind::Chunked, 200, std::move(body), {{"Transfer-Encoding", "chunked"}}};
}

CannedHttpServer::CannedHttpServer(std::optional<TlsIdentity> tls) : _tls(tls.has_value()) {
    if (tls) {
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(QSslCertificate(_fileBytes(tls->certificate), QSsl::Pem));
        config.setPrivateKey(QSslKey(_fileBytes(tls->key), QSsl::Rsa, QSsl::Pem));
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(config);
        _server = std::move(server);
    } else {
        _server = std::make_unique<QTcpServer>();
    }
    // With TLS this signal comes after the handshake, so a client that fails it is never counted
    // as a connection.
    connect(_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (_server->hasPendingConnections()) {
            _accept(_server->nextPendingConnection());
        }
    });
    // Port 0 lets the system pick a free port, so several servers can run at once; baseUrl() reads
    // the chosen one back.
    if (!_server->listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("cannot listen: " + _server->errorString().toStdString());
    }
}

// Defined here because the header only forward-declares QTcpServer, and the unique_ptr needs the
// whole type to delete it.
CannedHttpServer::~CannedHttpServer() = default;

void CannedHttpServer::answer(const QString& path, CannedAnswer answer) {
    // Replaces an earlier answer for the same path, which lets a test swap a fault for a sound
    // answer while the server runs.
    _answers.insert(path, std::move(answer));
}

QUrl CannedHttpServer::baseUrl() const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/tovokesta")
                    .arg(_tls ? u"https" : u"http")
                    .arg(_server->serverPort()));
}

void CannedHttpServer::_accept(QTcpSocket* socket) {
    _connectionTimesMs.append(QDateTime::currentMSecsSinceEpoch());
    socket->setParent(this);
    auto request = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        request->append(socket->readAll());
        // A request may arrive in several pieces; the shared buffer keeps them between signals
        // until the header is complete.
        if (!request->contains("\r\n\r\n")) {
            return;
        }
        // "GET /path HTTP/1.1"
        const QList<QByteArray> requestLine = request->left(request->indexOf("\r\n")).split(' ');
        request->clear();
        ++_requests;
        // Appended together with the count, so request number n has its time at index n - 1.
        _requestTimesMs.append(QDateTime::currentMSecsSinceEpoch());
        // The target is matched as sent, query included: "/a?x=1" does not find an answer stored
        // for "/a".
        _respond(socket, requestLine.size() == 3 ? QString::fromUtf8(requestLine[1]) : QString());
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void CannedHttpServer::_respond(QTcpSocket* socket, const QString& path) {
    const CannedAnswer answer = _answers.value(path, CannedAnswer::whole(404, "not here"));
    switch (answer.kind) {
        case CannedAnswer::Kind::Whole:
            socket->write(_head(answer.status, answer.body.size(), answer.headers) + answer.body);
            // Closes only after the pending bytes have been written, so the body is not lost.
            socket->disconnectFromHost();
            break;
        case CannedAnswer::Kind::Silent:
            break;
        case CannedAnswer::Kind::Trickle: {
            // "[" followed by spaces is still the valid start of a JSON array, so the body is
            // unfinished rather than malformed.
            socket->write(_head(200, 1'000'000, {{"Content-Type", "application/json"}}) + "[");
            // As the socket's child, the timer ends with it.
            auto* drip = new QTimer(socket);
            connect(drip, &QTimer::timeout, socket, [socket] { socket->write(" "); });
            drip->start(answer.dripIntervalMs);
            break;
        }
        case CannedAnswer::Kind::CutShort:
            // A 20-byte body is announced as 120 bytes, so the close comes 100 bytes early.
            socket->write(_head(200, answer.body.size() + 100, answer.headers) + answer.body);
            socket->disconnectFromHost();
            break;
        case CannedAnswer::Kind::Unsized:
            socket->write(_head(200, -1, answer.headers) + answer.body);
            socket->disconnectFromHost();
            break;
        case CannedAnswer::Kind::UnsizedReset:
            socket->write(_head(200, -1, answer.headers) + answer.body);
            _resetWhenSent(socket);
            break;
        case CannedAnswer::Kind::Chunked:
            // The chunk size is written in hexadecimal: 26 bytes give "1a".
            socket->write(_head(200, -1, answer.headers) +
                          QByteArray::number(answer.body.size(), 16) + "\r\n" + answer.body +
                          "\r\n0\r\n\r\n");
            socket->disconnectFromHost();
            break;
    }
}

void CannedHttpServer::_resetWhenSent(QTcpSocket* socket) {
    const auto resetIfSent = [socket] {
        auto* tls = qobject_cast<QSslSocket*>(socket);
        // Under TLS, data passes through two buffers; an empty plain one may still leave encrypted
        // bytes unsent, and aborting then would drop them.
        if (socket->bytesToWrite() > 0 || (tls && tls->encryptedBytesToWrite() > 0)) return;
        // Closing with a zero linger time sends a reset instead of the orderly end.
        const linger reset{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        socket->abort();
    };
    // Queued, so that abort() does not run inside the socket's own writing code.
    connect(socket, &QTcpSocket::bytesWritten, socket, resetIfSent, Qt::QueuedConnection);
    if (auto* tls = qobject_cast<QSslSocket*>(socket)) {
        connect(tls, &QSslSocket::encryptedBytesWritten, socket, resetIfSent, Qt::QueuedConnection);
    }
}

}  // namespace tk::test
