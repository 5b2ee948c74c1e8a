// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QCoro/QCoroTask>

class QAbstractSocket;

namespace tk {

// Waits until `socket` has left the looking-up and connecting states (it is connected, or
// unconnected after an error) or `deadline` has passed, on the calling thread's event loop.
// Gives whether it settled in time. The socket must outlive the wait.
//
// A socket changes state several times in a row, and each change can be queued before the
// waiting coroutine resumes. Every change that comes after the coroutine has resumed, or after
// it was destroyed, is dropped here, so nothing reaches a finished wait.
QCoro::Task<bool> socketSettled(QAbstractSocket* socket, QDeadlineTimer deadline);

}  // namespace tk
