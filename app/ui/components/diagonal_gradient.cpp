// SPDX-License-Identifier: MIT
#include "ui/components/diagonal_gradient.h"

#include <algorithm>
#include <cmath>

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

namespace tk {

// Works out the colour at each corner of a box and draws the box as one scene graph node of four
// coloured vertices. The colour setters and a resize only ask for a repaint; the scene graph then
// calls updatePaintNode, which takes the corner positions for the current size, mixes a colour for
// each and rewrites the vertices of the node kept from the last pass.
DiagonalStops diagonalStops(double width, double height) {
    // Written as negated comparisons so that a NaN size is caught too; two zero sides would divide
    // by zero below.
    if (!(width > 0) || !(height > 0)) return {};
    // (x, y) projected onto the diagonal (width, height), as a share of its length.
    const double lengthSquared = width * width + height * height;
    // A 30 × 40 box has a squared length of 2500, so top right lies at 900 / 2500 = 0.36 and
    // bottom left at 1600 / 2500 = 0.64.
    return {0, width * width / lengthSquared, height * height / lengthSquared, 1};
}

QColor mixedColor(const QColor& start, const QColor& end, double position) {
    const double t = std::clamp(position, 0.0, 1.0);
    const auto mix = [t](float a, float b) { return a + (b - a) * float(t); };
    // Both ends are brought to RGB first, since a colour given as HSV or HSL would otherwise keep
    // its own spec.
    const QColor from = start.toRgb(), to = end.toRgb();
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

DiagonalGradientItem::DiagonalGradientItem(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag the scene graph never calls updatePaintNode.
    setFlag(ItemHasContents, true);
}

void DiagonalGradientItem::setStartColor(const QColor& color) {
    if (_start == color) return;
    _start = color;
    emit startColorChanged();
    update();
}

void DiagonalGradientItem::setEndColor(const QColor& color) {
    if (_end == color) return;
    _end = color;
    emit endColorChanged();
    update();
}

void DiagonalGradientItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The corner positions depend on the box's proportions, so a resize changes colours as well as
    // vertex places.
    update();
}

QSGNode* DiagonalGradientItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (!(width() > 0) || !(height() > 0)) {
        // The old node belongs to this function once it is passed in, so it must be deleted before
        // null is returned.
        delete old;
        return nullptr;
    }
    auto* node = static_cast<QSGGeometryNode*>(old);
    if (!node) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 4);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        node->setGeometry(geometry);
        // With both ownership flags, deleting the node also frees its geometry and material.
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
    }
    // Opaque colours are drawn with the opaque rectangles, without blending.
    const bool opaque = _start.alpha() == 255 && _end.alpha() == 255;
    // Blending should be the opposite of opaque, so equal values mean that the flag is out of
    // date.
    if (node->material()->flags().testFlag(QSGMaterial::Blending) == opaque) {
        node->material()->setFlag(QSGMaterial::Blending, !opaque);
        node->markDirty(QSGNode::DirtyMaterial);
    }

    const DiagonalStops stops = diagonalStops(width(), height());
    // The material takes colours premultiplied by their alpha.
    const auto set = [this](QSGGeometry::ColoredPoint2D& vertex, double x, double y,
                            double position) {
        const QColor c = mixedColor(_start, _end, position);
        // Full red at alpha 0.5 is stored as red 128 and alpha 128.
        const float a = c.alphaF();
        vertex.set(float(x), float(y), uchar(std::lround(c.redF() * a * 255)),
                   uchar(std::lround(c.greenF() * a * 255)),
                   uchar(std::lround(c.blueF() * a * 255)), uchar(std::lround(a * 255)));
    };
    // The strip needs this zigzag order: the first three vertices make one triangle, the last
    // three the other.
    QSGGeometry::ColoredPoint2D* vertex = node->geometry()->vertexDataAsColoredPoint2D();
    set(vertex[0], 0, 0, stops.topLeft);
    set(vertex[1], width(), 0, stops.topRight);
    set(vertex[2], 0, height(), stops.bottomLeft);
    set(vertex[3], width(), height(), stops.bottomRight);
    // The vertices were changed in place, which the renderer notices only through this mark.
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

}  // namespace tk
