// SPDX-License-Identifier: MIT
#pragma once
// Confirmation: the "done" look that a pressed button keeps for a fixed time. Every show()
// starts a one-shot timer of its own that is never cancelled or restarted; the first one to
// fire hides the confirmation, the later ones find it hidden already. The timers belong to this
// object, so none of them fires once it is gone (its button left the screen).
#include <chrono>

#include <QObject>

namespace tk {

class Confirmation : public QObject {
    Q_OBJECT

public:
    explicit Confirmation(std::chrono::milliseconds duration, QObject* parent = nullptr);

    bool shown() const { return _shown; }
    std::chrono::milliseconds duration() const { return _duration; }
    void show();
    // Hides at once and drops the pending timers: the button now stands for something else.
    void clear();

signals:
    void shownChanged();

private:
    void _setShown(bool shown);

    std::chrono::milliseconds _duration;
    bool _shown = false;
};

}  // namespace tk
