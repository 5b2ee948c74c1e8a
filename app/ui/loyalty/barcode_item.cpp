// SPDX-License-Identifier: MIT
#include "ui/loyalty/barcode_item.h"

#include <algorithm>
#include <cmath>

#include <QImage>

#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGRendererInterface>

namespace tk {

namespace {

// A scene coordinate moved to the nearest device pixel edge, back in item coordinates.
double snap(double scenePos, double itemOrigin, double devicePixelRatio) {
    // Rounding happens on the scene's device pixel grid, not on the item's own, because an item at
    // a fractional scene position has its edges off that grid. Subtracting `itemOrigin` last
    // brings the result back to where the item draws.
    return std::round(scenePos * devicePixelRatio) / devicePixelRatio - itemOrigin;
}

}  // namespace

std::vector<BarSpan> snappedBars(const Code128Symbol& symbol, double sceneX, double width,
                                 double devicePixelRatio) {
    std::vector<BarSpan> spans;
    // Guards the divisions by `modules` and by the ratio below. The empty list also makes
    // updatePaintNode drop its node.
    if (symbol.modules <= 0 || width <= 0.0 || devicePixelRatio <= 0.0) return spans;
    spans.reserve(symbol.bars.size());
    // The item's edges on device pixels, and the whole device pixels of one module.
    const double first = std::round(sceneX * devicePixelRatio);
    const double last = std::round((sceneX + width) * devicePixelRatio);
    // With sceneX 10.3, width 100, ratio 1.5 and 68 modules, the edges are device pixels 15 and
    // 165, so a module gets floor(150 / 68) = 2 pixels. The 14 left over are halved and the symbol
    // starts at pixel 22.
    const double modulePixels = std::floor((last - first) / symbol.modules);
    const auto toItem = [&](double device) { return device / devicePixelRatio - sceneX; };
    if (modulePixels >= 1.0) {
        // Every module as wide as every other, the symbol centred.
        const double start = first + std::floor((last - first - modulePixels * symbol.modules) / 2);
        for (const BarRun& bar : symbol.bars) {
            spans.push_back({toItem(start + bar.start * modulePixels),
                             toItem(start + (bar.start + bar.width) * modulePixels)});
        }
        return spans;
    }
    // Narrower than one device pixel per module: the bars are spread over the width.
    const double module = width / symbol.modules;
    for (const BarRun& bar : symbol.bars) {
        // Both edges are computed from the symbol's start, not from the previous bar, so rounding
        // errors do not add up along the symbol.
        const double left = snap(sceneX + bar.start * module, sceneX, devicePixelRatio);
        const double right =
            snap(sceneX + (bar.start + bar.width) * module, sceneX, devicePixelRatio);
        // A bar whose edges round to the same pixel is dropped. At 0.4 pixels per module from
        // scene 0, a one-module bar at module 3 covers pixel 1 to 2, while one at module 4 runs
        // from 2 to 2 and vanishes.
        if (right > left) spans.push_back({left, right});
    }
    return spans;
}

BarSpan snappedSpan(double scenePos, double length, double devicePixelRatio) {
    return {snap(scenePos, scenePos, devicePixelRatio),
            snap(scenePos + length, scenePos, devicePixelRatio)};
}

BarcodeItem::BarcodeItem(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag the scene graph does not call updatePaintNode.
    setFlag(ItemHasContents, true);
}

void BarcodeItem::setText(const QString& text) {
    if (_text == text) return;
    _text = text;
    // Must be cleared before encodeIfShown, which otherwise returns early. While the item is
    // hidden, `_symbol` and `modules` still belong to the previous text.
    _encoded = false;
    emit textChanged();
    encodeIfShown();
}

void BarcodeItem::encodeIfShown() {
    if (_encoded || !isVisible()) return;
    _encoded = true;
    const QByteArray data = _text.toUtf8();
    const int before = _symbol.modules;
    _symbol = encodeCode128(std::string_view(data.constData(), std::size_t(data.size())));
    // Different texts can have equally wide symbols, so the repaint below does not depend on this
    // signal.
    if (_symbol.modules != before) emit modulesChanged();
    update();
}

void BarcodeItem::setColor(const QColor& color) {
    if (_color == color) return;
    _color = color;
    emit colorChanged();
    update();
}

void BarcodeItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}

void BarcodeItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // Picks up a text that was set while the item was hidden.
    if (change == ItemVisibleHasChanged) encodeIfShown();
    // The snapped edges depend on the device pixel ratio, so a new ratio or window needs them
    // worked out again.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) update();
}

QSGNode* BarcodeItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QPointF origin = mapToScene(QPointF(0, 0));
    const std::vector<BarSpan> bars = snappedBars(_symbol, origin.x(), width(), ratio);
    const BarSpan rows = snappedSpan(origin.y(), height(), ratio);
    // The returned node replaces `old`, so `old` has to be deleted here when nothing is drawn.
    if (bars.empty() || rows.right <= rows.left) {
        delete old;
        return nullptr;
    }

    const bool software =
        window() && window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    return software ? imageNode(old, bars, rows) : triangleNode(old, bars, rows);
}

QSGNode* BarcodeItem::triangleNode(QSGNode* old, const std::vector<BarSpan>& bars,
                                   const BarSpan& rows) const {
    // The cast is valid only for a node made by this function, so a node from imageNode must not
    // arrive here.
    auto* node = static_cast<QSGGeometryNode*>(old);
    if (!node) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        // With these two flags the node deletes its geometry and material along with itself.
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGFlatColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
    }

    // Two triangles per bar, without antialiasing: every edge is on a device pixel already.
    QSGGeometry* geometry = node->geometry();
    // Six unshared vertices per bar; allocating discards the earlier ones, so the loop writes
    // every vertex again.
    geometry->allocate(int(bars.size() * 6));
    QSGGeometry::Point2D* vertex = geometry->vertexDataAsPoint2D();
    const auto top = float(rows.left), bottom = float(rows.right);
    for (const BarSpan& bar : bars) {
        const auto left = float(bar.left), right = float(bar.right);
        vertex[0].set(left, top);
        vertex[1].set(right, top);
        vertex[2].set(left, bottom);
        vertex[3].set(right, top);
        vertex[4].set(right, bottom);
        vertex[5].set(left, bottom);
        vertex += 6;
    }
    // The renderer does not notice rewritten vertices unless the node is marked.
    node->markDirty(QSGNode::DirtyGeometry);

    auto* material = static_cast<QSGFlatColorMaterial*>(node->material());
    if (material->color() != _color) {
        material->setColor(_color);
        node->markDirty(QSGNode::DirtyMaterial);
    }
    return node;
}


QSGNode* BarcodeItem::imageNode(QSGNode* old, const std::vector<BarSpan>& bars,
                                const BarSpan& rows) const {
    // One row of device pixels, stretched over the rows without smoothing: the software
    // renderer draws it pixel for pixel, where it drew plain rectangles a pixel short at some
    // positions of the item.
    const double ratio = window()->effectiveDevicePixelRatio();
    const double left = bars.front().left, right = bars.back().right;
    // The image starts at the first bar, not at the item's left edge. Its width is at least 1
    // because a QImage without columns is null.
    QImage row(std::max(1, int(std::lround((right - left) * ratio))), 1, QImage::Format_ARGB32);
    row.fill(Qt::transparent);
    for (const BarSpan& bar : bars) {
        // The edges are already whole device pixels apart, so rounding only removes floating-point
        // noise.
        const int from = int(std::lround((bar.left - left) * ratio));
        const int to = int(std::lround((bar.right - left) * ratio));
        for (int x = from; x < to && x < row.width(); ++x) row.setPixelColor(x, 0, _color);
    }
    // Nothing is reused from the old node: each repaint builds a new node and texture.
    delete old;
    QSGImageNode* node = window()->createImageNode();
    node->setTexture(window()->createTextureFromImage(row));
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Nearest);
    // The rectangle is as many device pixels wide as the image has columns, so only the height is
    // stretched.
    node->setRect(QRectF(left, rows.left, right - left, rows.right - rows.left));
    return node;
}

}  // namespace tk
