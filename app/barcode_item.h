// SPDX-License-Identifier: MIT
#pragma once
// `Barcode`: a Qt Quick item that draws the Code 128 symbol of its `text` as scene-graph
// rectangles stretched over its whole width and height. Every bar edge lies on a whole device
// pixel of the window, so the bars stay crisp at any device pixel ratio; nothing is an image
// scaled afterwards.
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickItem>
#include <QString>

#include "code128.h"

namespace tk {

struct BarSpan {
    double left = 0.0, right = 0.0;  // in the item's logical coordinates
};

// The bars of `symbol` spread over `width` logical pixels of an item whose left edge lies at
// `sceneX`, each edge moved to the nearest whole device pixel at `devicePixelRatio`.
std::vector<BarSpan> snappedBars(const Code128Symbol& symbol, double sceneX, double width,
                                 double devicePixelRatio);
// `scenePos` and `scenePos + length` moved to whole device pixels, relative to `scenePos`.
BarSpan snappedSpan(double scenePos, double length, double devicePixelRatio);

class BarcodeItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Barcode)

    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The symbol's width in modules; 0 when the text gives no symbol (an empty text).
    Q_PROPERTY(int modules READ modules NOTIFY textChanged)

public:
    explicit BarcodeItem(QQuickItem* parent = nullptr);

    QString text() const { return _text; }
    void setText(const QString& text);
    QColor color() const { return _color; }
    void setColor(const QColor& color);
    int modules() const { return _symbol.modules; }

signals:
    void textChanged();
    void colorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    QString _text;
    QColor _color{Qt::black};
    Code128Symbol _symbol;
};

}  // namespace tk
