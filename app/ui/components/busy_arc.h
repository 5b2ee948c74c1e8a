// SPDX-License-Identifier: MIT
#pragma once
// `BusyArc`: the indeterminate circular progress indicator of the loading screen, an arc of
// `color` 4 wide round the item's square that grows from 10° to 300° and shrinks back, 700 ms
// each way, while the whole turns twice every 4.2 s. `elapsed` (ms) is where it stands; the
// loading screen animates it. A plain Qt Quick item, so the first frame needs no Controls
// module: each change paints the arc once into a texture, antialiased.
#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickItem>

namespace tk {

// Where the arc stands `elapsedMs` into its turning: its start and its sweep, in degrees,
// clockwise from 3 o'clock. It comes back to where it started every `kBusyArcPeriodMs`.
struct BusyArcAngles {
    double start = 0;
    double sweep = 0;
};
BusyArcAngles busyArcAngles(int elapsedMs);
inline constexpr int kBusyArcPeriodMs = 50'400;

class BusyArcItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(BusyArc)

    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int elapsed READ elapsed WRITE setElapsed NOTIFY elapsedChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(int period READ period CONSTANT)

public:
    explicit BusyArcItem(QQuickItem* parent = nullptr);

    QColor color() const { return _color; }
    void setColor(const QColor& color);
    int elapsed() const { return _elapsed; }
    void setElapsed(int elapsed);
    bool running() const { return _running; }
    void setRunning(bool running);
    int period() const { return kBusyArcPeriodMs; }

signals:
    void colorChanged();
    void elapsedChanged();
    void runningChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QColor _color{Qt::black};
    int _elapsed = 0;
    bool _running = true;
};

}  // namespace tk
