// SPDX-License-Identifier: MIT
#pragma once
// `DiagonalGradient`: a Qt Quick item filled with a straight gradient from its top-left corner
// (`startColor`) to its bottom-right one (`endColor`), the lines of equal colour square to that
// diagonal. It is one quad with a colour at each corner: a linear gradient is linear in x and
// y, so the interpolation between the corners gives it exactly. Nothing is clipped and no
// program of its own is needed: it is drawn as the plain rectangles are.
#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickItem>

namespace tk {

// Where each corner of a width × height box lies along the gradient, from 0 at the top left to
// 1 at the bottom right: each corner projected onto the diagonal. An empty box (no width or no
// height) is all 0.
struct DiagonalStops {
    double topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;
};
DiagonalStops diagonalStops(double width, double height);

// The colour `position` of the way from `start` to `end` (0 to 1), channel by channel.
QColor mixedColor(const QColor& start, const QColor& end, double position);

class DiagonalGradientItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(DiagonalGradient)

    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY startColorChanged)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY endColorChanged)

public:
    explicit DiagonalGradientItem(QQuickItem* parent = nullptr);

    QColor startColor() const { return _start; }
    void setStartColor(const QColor& color);
    QColor endColor() const { return _end; }
    void setEndColor(const QColor& color);

signals:
    void startColorChanged();
    void endColorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QColor _start{Qt::white};
    QColor _end{Qt::white};
};

}  // namespace tk
