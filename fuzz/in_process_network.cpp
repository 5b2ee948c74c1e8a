// SPDX-License-Identifier: MIT
#include "in_process_network.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include <QMetaObject>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "dropping_server.h"

namespace tk::fuzz {
namespace {

// A finished answer: status 200 and the body, or a refused connection. Completion is
// announced from the event loop, as a real reply does it.
class CannedReply : public QNetworkReply {
public:
    // The reply is complete before the constructor returns; what remains is to announce it. An
    // empty `body` option means a refused connection, while a present body of zero bytes is still
    // a 200 with Content-Length 0.
    CannedReply(const QNetworkRequest& request, std::optional<QByteArray> body, QObject* parent)
        : QNetworkReply(parent), _body(body.value_or(QByteArray())) {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        if (body) {
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
            setHeader(QNetworkRequest::ContentLengthHeader, _body.size());
        } else {
            setError(QNetworkReply::ConnectionRefusedError, QStringLiteral("Connection refused"));
        }
        // Queued, so the caller gets the reply back and can connect to its signals before they
        // fire. With `this` as context, Qt drops the call if the reply is deleted first.
        QMetaObject::invokeMethod(
            this,
            [this, failed = !body] {
                // Set before the signals, so a slot that reads to the end gets -1 (end of data)
                // from `readData` rather than 0 (nothing yet).
                setFinished(true);
                if (failed) emit errorOccurred(QNetworkReply::ConnectionRefusedError);
                emit readyRead();
                emit finished();
            },
            Qt::QueuedConnection);
    }

    void abort() override {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        // With 10 bytes in the body and 4 read, 6 are left; the base class adds what QIODevice
        // itself holds.
        return (_body.size() - _read) + QNetworkReply::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = std::min<qint64>(maxSize, _body.size() - _read);
        if (count <= 0) return isFinished() ? -1 : 0;
        std::memcpy(data, _body.constData() + _read, static_cast<size_t>(count));
        _read += count;
        return count;
    }

private:
    QByteArray _body;
    qint64 _read = 0;
};

}  // namespace

QUrl InProcessNetwork::reachableBase() {
    // Made once and kept for the whole run.
    static const auto* const server = new test::DroppingServer;
    return QUrl(QStringLiteral("https://127.0.0.1:%1/tovokesta").arg(server->port()));
}

void InProcessNetwork::serve(const QString& document, QByteArray body) {
    _bodies[document] = std::move(body);
}

QNetworkReply* InProcessNetwork::createRequest(Operation, const QNetworkRequest& request,
                                               QIODevice*) {
    const auto found = _bodies.find(request.url().fileName());
    std::optional<QByteArray> body;
    if (found != _bodies.end()) body = found->second;
    // The reply takes its own copy of the body, so a later `serve` for the same document leaves it
    // unchanged. As its parent, this manager deletes the reply if nobody does so earlier.
    return new CannedReply(request, body, this);
}

}  // namespace tk::fuzz
