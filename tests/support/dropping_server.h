// SPDX-License-Identifier: MIT
#pragma once
// A TCP server on loopback that takes each connection and drops it at once: its port can be
// reached, and nothing on it ever answers.
#include <QTcpServer>

namespace tk::test {

class DroppingServer {
public:
    // Throws when it cannot listen.
    DroppingServer();
    DroppingServer(const DroppingServer&) = delete;
    DroppingServer& operator=(const DroppingServer&) = delete;

    quint16 port() const { return _server.serverPort(); }

private:
    QTcpServer _server;
};

}  // namespace tk::test
