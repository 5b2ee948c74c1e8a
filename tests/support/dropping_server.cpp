// SPDX-License-Identifier: MIT
#include "dropping_server.h"

#include <stdexcept>

#include <QTcpSocket>

namespace tk::test {

// Clients are dropped from the newConnection signal, so this works only while the server's thread
// runs its event loop.
DroppingServer::DroppingServer() {
    if (!_server.listen(QHostAddress::LocalHost))
        throw std::runtime_error("cannot listen: " + _server.errorString().toStdString());
    QObject::connect(&_server, &QTcpServer::newConnection, &_server, [this] {
        // One signal can stand for several waiting connections, so the queue is drained until it
        // gives null.
        while (QTcpSocket* socket = _server.nextPendingConnection()) {
            socket->abort();
            socket->deleteLater();
        }
    });
}

}  // namespace tk::test
