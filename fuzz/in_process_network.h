// SPDX-License-Identifier: MIT
#pragma once
// A network access manager that answers every GET in-process, without sockets: the body set
// for the document a request names (the last segment of its path) with status 200, or a
// refused connection for a document without a body. The catalogue client runs its whole
// server path over it, from reading the answer to the cache write.
#include <map>

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>

namespace tk::fuzz {

class InProcessNetwork : public QNetworkAccessManager {
public:
    // From now on, answers requests for `document` (e.g. "config.json") with `body`.
    void serve(const QString& document, QByteArray body);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

private:
    std::map<QString, QByteArray> _bodies;
};

}  // namespace tk::fuzz
