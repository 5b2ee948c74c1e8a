// SPDX-License-Identifier: MIT
#include "focus_ring_drawn.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QQuickWindow>

#include "pages_fixture.h"

namespace tk::test {
namespace {

// The part of the window where `item` can show: inside every ancestor that clips, and inside
// the content of every page whose content holds it (not under its top bar or bottom bar).
QRectF shownArea(QQuickItem* item) {
    QRectF area(QPointF(0, 0), item->window()->size());
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (up->clip()) area &= sceneRect(up);
        if (!up->inherits("QQuickPage")) continue;
        auto* content = up->property("contentItem").value<QQuickItem*>();
        if (content && content->isAncestorOf(item)) area &= sceneRect(content);
    }
    return area;
}

// The contrast ratio of two colours (WCAG's relative luminance, sRGB).
double contrast(QColor a, QColor b) {
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

std::optional<double> ringContrast(const QImage& image, QQuickItem* item, QColor colour) {
    const QRectF box = sceneRect(item);
    const QRectF area = shownArea(item);
    // Each side is crossed in the middle of the part of the item that shows.
    const QPointF middle = (box & area).center();
    int sidesShown = 0;
    const double scale = image.devicePixelRatio();
    const auto near = [&](QColor c) {
        return std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                   std::abs(c.blue() - colour.blue()) <= 45;
    };
    const struct { QPointF from; QPointF step; } sides[] = {
        {{box.left() - 8, middle.y()}, {1, 0}},
        {{box.right() + 8, middle.y()}, {-1, 0}},
        {{middle.x(), box.top() - 8}, {0, 1}},
        {{middle.x(), box.bottom() + 8}, {0, -1}},
    };
    double lowest = std::numeric_limits<double>::infinity();
    for (const auto& side : sides) {
        if (!area.contains(side.from) || !area.contains(side.from + side.step * 14)) continue;
        ++sidesShown;
        const auto at = [&](int i) {
            const QPointF p = (side.from + side.step * i) * scale;
            const QPoint pixel(int(std::floor(p.x())), int(std::floor(p.y())));
            return image.rect().contains(pixel) ? image.pixelColor(pixel) : QColor();
        };
        const int span = int(14 * scale);
        int first = -1, last = -1;
        for (int i = 0; i <= span; ++i) {
            if (!near(at(i))) continue;
            if (first < 0) first = i;
            last = i;
            if (i + 1 <= span && !near(at(i + 1))) break;
        }
        if (first <= 1 || last >= span - 1) return std::nullopt;
        const QColor ring = at((first + last) / 2);
        // A ring is at least two pixels wide (a line of one is a control's border); off the
        // pixel grid, it covers the pixels beside its run in part.
        const auto share = [&](QColor pixel, QColor beside) {
            const double towards[] = {ring.redF() - beside.redF(), ring.greenF() - beside.greenF(),
                                      ring.blueF() - beside.blueF()};
            const double along[] = {pixel.redF() - beside.redF(),
                                    pixel.greenF() - beside.greenF(),
                                    pixel.blueF() - beside.blueF()};
            double dot = 0, norm = 0;
            for (int c = 0; c < 3; ++c) {
                dot += towards[c] * along[c];
                norm += towards[c] * towards[c];
            }
            return norm > 0 ? std::clamp(dot / norm, 0.0, 1.0) : 0.0;
        };
        const double width = (last - first + 1) + share(at(first - 1), at(first - 2)) +
                             share(at(last + 1), at(last + 2));
        if (width < 1.6 * scale) return std::nullopt;
        // A ring off the pixel grid blends into the pixel beside it: what lies beside it is the
        // farther colour of the next two.
        const auto beside = [&](int a, int b) {
            return std::max(contrast(ring, at(a)), contrast(ring, at(b)));
        };
        lowest = std::min({lowest, beside(first - 1, first - 2), beside(last + 1, last + 2)});
    }
    if (sidesShown < 2) return std::nullopt;
    return lowest;
}


}  // namespace tk::test
