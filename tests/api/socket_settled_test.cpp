// SPDX-License-Identifier: MIT
// Waiting for a socket to connect or fail, as the catalogue client does before its requests.

#include "core/socket_settled.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A socket whose state the test sets, announcing each change as a real socket does.
class ScriptedSocket : public QTcpSocket {
public:
    void announce(QAbstractSocket::SocketState state) {
        setSocketState(state);
        Q_EMIT stateChanged(state);
    }
};

struct Waiting {
    std::optional<bool> settled;
};

QCoro::Task<void> wait(QAbstractSocket* socket, QDeadlineTimer deadline, Waiting* into) {
    into->settled = co_await tk::socketSettled(socket, deadline);
}

// Changes that reach the wait in one go, before it resumes: the first settles it, and the
// wait is over (its awaiting state gone) when the rest are delivered.
TEST(SocketSettled, ChangesQueuedBehindTheOneThatSettlesItReachNothing) {
    struct Case {
        const char* name;
        std::vector<QAbstractSocket::SocketState> changes;
        bool settled;
    };
    const Case cases[] = {
        {"looked up, connecting, connected",
         {QAbstractSocket::ConnectingState, QAbstractSocket::ConnectedState}, true},
        {"connected, then closing and closed",
         {QAbstractSocket::ConnectedState, QAbstractSocket::ClosingState,
          QAbstractSocket::UnconnectedState},
         true},
        {"refused after an address, then the next",
         {QAbstractSocket::UnconnectedState, QAbstractSocket::ConnectingState,
          QAbstractSocket::UnconnectedState},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSocket socket;
        socket.announce(QAbstractSocket::HostLookupState);
        Waiting waiting;
        auto task = wait(&socket, QDeadlineTimer(5000), &waiting);
        for (const auto state : c.changes) socket.announce(state);
        EXPECT_TRUE(QTest::qWaitFor([&] { return waiting.settled.has_value(); }, 5000));
        // The changes still queued are delivered now.
        QCoreApplication::processEvents();
        QTest::qWait(50);
        EXPECT_EQ(waiting.settled, c.settled);
    }
}

TEST(SocketSettled, ARealSocketSettlesConnectedOrRefused) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 refusingPort = closed.serverPort();
    closed.close();
    struct Case {
        const char* name;
        quint16 port;
        QAbstractSocket::SocketState state;
    };
    for (const Case& c : {Case{"listening", server.serverPort(), QAbstractSocket::ConnectedState},
                          Case{"closed port", refusingPort, QAbstractSocket::UnconnectedState}}) {
        SCOPED_TRACE(c.name);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, c.port);
        Waiting waiting;
        auto task = wait(&socket, QDeadlineTimer(5000), &waiting);
        EXPECT_TRUE(QTest::qWaitFor([&] { return waiting.settled.has_value(); }, 5000));
        EXPECT_EQ(waiting.settled, true);
        EXPECT_EQ(socket.state(), c.state);
    }
}

TEST(SocketSettled, GivesFalseAtTheDeadline) {
    ScriptedSocket socket;
    socket.announce(QAbstractSocket::ConnectingState);
    Waiting waiting;
    QElapsedTimer clock;
    clock.start();
    auto task = wait(&socket, QDeadlineTimer(300), &waiting);
    EXPECT_TRUE(QTest::qWaitFor([&] { return waiting.settled.has_value(); }, 5000));
    EXPECT_EQ(waiting.settled, false);
    EXPECT_GE(clock.elapsed(), 280);
    EXPECT_LT(clock.elapsed(), 3000);
    // A change after the deadline reaches nothing.
    socket.announce(QAbstractSocket::ConnectedState);
    QTest::qWait(50);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
