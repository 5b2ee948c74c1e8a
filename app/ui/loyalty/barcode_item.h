// SPDX-License-Identifier: MIT
#pragma once
// `Barcode`: a Qt Quick item that draws the Code 128 symbol of its `text` as scene-graph
// rectangles over its whole height (under the software scene graph, one row of device pixels
// stretched over it), with every module the same whole number of device pixels wide and the
// symbol centred in the item's width. Every bar edge lies on a whole device pixel
// of the window, so the bars stay crisp and the symbol reads at any device pixel ratio;
// nothing is an image scaled afterwards. The symbol is worked out when the item is first
// shown (a hidden page's barcode costs nothing at start), and again on each later change of
// the text.
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickItem>
#include <QString>

#include "ui/loyalty/code128.h"

namespace tk {

struct BarSpan {
    double left = 0.0, right = 0.0;  // in the item's logical coordinates
};

// The bars of `symbol` in an item `width` logical pixels wide whose left edge lies at `sceneX`,
// at `devicePixelRatio`: each module the largest whole number of device pixels that lets the
// symbol fit, the symbol centred. When not even one device pixel per module fits, the bars are
// spread over the width with each edge moved to the nearest device pixel.
std::vector<BarSpan> snappedBars(const Code128Symbol& symbol, double sceneX, double width,
                                 double devicePixelRatio);
// `scenePos` and `scenePos + length` moved to whole device pixels, relative to `scenePos`.
BarSpan snappedSpan(double scenePos, double length, double devicePixelRatio);

class BarcodeItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Barcode)

    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The symbol's width in modules; 0 when the text gives no symbol (an empty text), and
    // until the item is first shown.
    Q_PROPERTY(int modules READ modules NOTIFY modulesChanged)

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
    void modulesChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // The bars as one geometry node of triangles, or, under the software scene graph, which
    // draws no custom geometry, as an image node of one row of device pixels.
    QSGNode* triangleNode(QSGNode* old, const std::vector<BarSpan>& bars, const BarSpan& rows) const;
    QSGNode* imageNode(QSGNode* old, const std::vector<BarSpan>& bars, const BarSpan& rows) const;
    // Works out the symbol of the text, if the item shows and has not done so yet.
    void encodeIfShown();

    QString _text;
    bool _encoded = false;  // whether _symbol is the text's
    QColor _color{Qt::black};
    Code128Symbol _symbol;
};

}  // namespace tk
