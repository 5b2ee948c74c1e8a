// SPDX-License-Identifier: MIT
#include "confirmation.h"

#include <QTimer>

namespace tk {

Confirmation::Confirmation(std::chrono::milliseconds duration, QObject* parent)
    : QObject(parent), _duration(duration) {}

void Confirmation::show() {
    _setShown(true);
    // Passing this as the context object makes Qt drop the pending call if the Confirmation is
    // destroyed first, so the lambda never uses a dead object.
    QTimer::singleShot(_duration, Qt::PreciseTimer, this, [this] { _setShown(false); });
}

void Confirmation::_setShown(bool shown) {
    if (_shown == shown) return;
    _shown = shown;
    emit shownChanged();
}

}  // namespace tk
