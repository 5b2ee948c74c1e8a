// SPDX-License-Identifier: MIT
#include "ui/components/busy_arc.h"

#include <algorithm>
#include <cmath>

#include <QEasingCurve>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace tk {
namespace {

constexpr int kSpanMs = 700;               // one growth or one shrinking
constexpr int kTurnMs = kSpanMs * 6;       // two full turns
constexpr double kTurnDegrees = 720;
constexpr double kMinSweep = 10;
constexpr double kMaxSweep = 300;
constexpr double kLineWidth = 4;

}  // namespace

BusyArcAngles busyArcAngles(int elapsedMs) {
    // The % operator keeps the sign of its left operand, so the period is added and the remainder
    // taken again: -100 gives 50300.
    const int time = ((elapsedMs % kBusyArcPeriodMs) + kBusyArcPeriodMs) % kBusyArcPeriodMs;
    // Even spans grow the arc and odd ones shrink it. The period holds 72 spans, so the tail moves
    // on 36 × 290 = 10440 degrees, which is 29 full circles, and the 12 turnings also end where
    // they began.
    const int span = time / kSpanMs;
    const double progress = double(time % kSpanMs) / kSpanMs;
    // Each growth and shrinking moves the arc's tail on by the sweep's range.
    const double tail = (span / 2) * (kMaxSweep - kMinSweep);
    double start = 0, end = 0;
    // While growing, the tail stands and the head runs ahead; while shrinking, the head stands and
    // the tail catches up. A shrinking ends with the start at tail + 290, just where the next
    // growth begins.
    if (span % 2 == 0) {
        start = tail;
        end = tail + kMinSweep +
              QEasingCurve(QEasingCurve::OutQuad).valueForProgress(progress) *
                  (kMaxSweep - kMinSweep);
    } else {
        end = tail + kMaxSweep;
        start = end - kMaxSweep +
                QEasingCurve(QEasingCurve::InQuad).valueForProgress(progress) *
                    (kMaxSweep - kMinSweep);
    }
    // The turning, against the clock as the angles count.
    const double turned = -kTurnDegrees * (time % kTurnMs) / kTurnMs;
    // `turned` is zero or negative, so subtracting it moves the start clockwise. At 350 ms the
    // start is 60 and the sweep 10 + 0.75 × 290 = 227.5.
    return {std::fmod(start - turned, 360.0), end - start};
}

BusyArcItem::BusyArcItem(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents, true);
}

void BusyArcItem::setColor(const QColor& color) {
    if (_color == color) return;
    _color = color;
    emit colorChanged();
    update();
}

void BusyArcItem::setElapsed(int elapsed) {
    if (_elapsed == elapsed) return;
    _elapsed = elapsed;
    emit elapsedChanged();
    update();
}

// Asks for no repaint, since the drawing does not depend on it.
void BusyArcItem::setRunning(bool running) {
    if (_running == running) return;
    _running = running;
    emit runningChanged();
}

void BusyArcItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}

QSGNode* BusyArcItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    const double size = std::min(width(), height());
    QQuickWindow* shown = window();
    // Written as a negation so that a NaN size is caught as well. Returning null after deleting
    // the node leaves the item with nothing drawn.
    if (!(size > 0) || !shown) {
        delete old;
        return nullptr;
    }
    auto* node = static_cast<QSGImageNode*>(old);
    if (!node) {
        node = shown->createImageNode();
        // The node then deletes its old texture when given a new one; otherwise each repaint would
        // leak one.
        node->setOwnsTexture(true);
    }
    const double ratio = shown->effectiveDevicePixelRatio();
    // Rounded up to whole device pixels: a size of 41 at ratio 1.25 gives 52.
    const int pixels = int(std::ceil(size * ratio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image becomes a texture.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(_color);
        pen.setWidthF(kLineWidth * ratio);
        painter.setPen(pen);
        // A pen is centred on its path, so half its width is kept free at each edge to avoid
        // clipping. At ratio 2 the pen is 8 and the inset 4.
        const double inset = kLineWidth * ratio / 2;
        const QRectF bounds(inset, inset, pixels - 2 * inset, pixels - 2 * inset);
        const BusyArcAngles arc = busyArcAngles(_elapsed);
        // QPainter counts sixteenths of a degree, against the clock.
        painter.drawArc(bounds, int(std::lround(-arc.start * 16)),
                        int(std::lround(-arc.sweep * 16)));
    }
    node->setTexture(shown->createTextureFromImage(image));
    node->setRect(QRectF((width() - size) / 2, (height() - size) / 2, size, size));
    return node;
}

}  // namespace tk
