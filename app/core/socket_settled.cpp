// SPDX-License-Identifier: MIT
#include "core/socket_settled.h"

#include <QAbstractSocket>
#include <QObject>
#include <QScopeGuard>
#include <QTimer>

#include <coroutine>
#include <memory>

namespace tk {
namespace {

bool settled(const QAbstractSocket* socket) {
    return socket->state() == QAbstractSocket::ConnectedState ||
           socket->state() == QAbstractSocket::UnconnectedState;
}

// What a wait's connections share with the waiting coroutine. Once it is over (resumed, or the
// coroutine gone) a delivery reads only the flag, so a change queued before the resume reaches
// nothing. (QCoro 0.8's signal awaiter receives on the socket itself and, delivered late, runs
// into its destroyed awaiter.)
struct Wait {
    std::coroutine_handle<> awaiting;
    bool over = false;
    QObject* receiver = nullptr;  // the connections' receiver, deleted once the wait is over
};

// One suspension until the socket settles or the deadline passes.
struct Settling {
    std::shared_ptr<Wait> wait;
    QAbstractSocket* socket;
    QDeadlineTimer deadline;

    bool await_ready() const { return settled(socket) || deadline.hasExpired(); }

    void await_suspend(std::coroutine_handle<> awaiting) {
        wait->awaiting = awaiting;
        wait->receiver = new QObject;
        const auto resume = [wait = wait] {
            if (wait->over) return;
            wait->over = true;
            wait->awaiting.resume();
        };
        QObject::connect(
            socket, &QAbstractSocket::stateChanged, wait->receiver,
            [socket = socket, resume] {
                if (settled(socket)) resume();
            },
            Qt::QueuedConnection);
        QTimer::singleShot(std::max<qint64>(deadline.remainingTime(), 0), Qt::PreciseTimer,
                           wait->receiver, resume);
    }

    bool await_resume() const { return settled(socket); }
};

}  // namespace

QCoro::Task<bool> socketSettled(QAbstractSocket* socket, QDeadlineTimer deadline) {
    const auto wait = std::make_shared<Wait>();
    // Whether this coroutine finishes or is destroyed while it waits, the wait is over then;
    // deliveries still queued for the receiver run first and find it so.
    const auto end = qScopeGuard([wait] {
        wait->over = true;
        if (wait->receiver) wait->receiver->deleteLater();
    });
    // A named awaiter: GCC 12 destroys some temporaries of a co_await expression twice.
    Settling settling{wait, socket, deadline};
    co_return co_await settling;
}

}  // namespace tk
