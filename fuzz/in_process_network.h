// SPDX-License-Identifier: MIT
#pragma once
// A network access manager that answers every GET in-process, without sockets: the body set
// for the document a request names (the last segment of its path) with status 200, or a
// refused connection for a document without a body. Only the check that the server can be
// reached meets a real socket (`reachableBase`). The catalogue client runs its whole
// server path over it, from reading the answer to the cache write.
#include <map>

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

namespace tk::fuzz {

class InProcessNetwork : public QNetworkAccessManager {
public:
    // The server's address to give the catalogue client: https on a port of this machine that
    // takes each connection and drops it, as the client checks that the server can be reached
    // before it sends its requests (which this network then answers).
    static QUrl reachableBase();

    // From now on, answers requests for `document` (e.g. "config.json") with `body`.
    void serve(const QString& document, QByteArray body);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

private:
    std::map<QString, QByteArray> _bodies;
};

}  // namespace tk::fuzz
