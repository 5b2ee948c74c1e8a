// SPDX-License-Identifier: MIT
#include "ui/components/confirmation.h"

#include <QTimer>

namespace tk {

// Keeps its pending timers only as child objects, which is how clear() finds those that show()
// started.
Confirmation::Confirmation(std::chrono::milliseconds duration, QObject* parent)
    : QObject(parent), _duration(duration) {}

void Confirmation::show() {
    _setShown(true);
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        _setShown(false);
        // Deferred because the timer is still emitting the signal this lambda handles.
        timer->deleteLater();
    });
    timer->start(_duration);
}

void Confirmation::clear() {
    // Deleting a running timer stops it, so it cannot hide a confirmation shown later.
    qDeleteAll(findChildren<QTimer*>(Qt::FindDirectChildrenOnly));
    _setShown(false);
}

void Confirmation::_setShown(bool shown) {
    if (_shown == shown) return;
    _shown = shown;
    emit shownChanged();
}

}  // namespace tk
