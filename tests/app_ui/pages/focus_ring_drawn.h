// SPDX-License-Identifier: MIT
#pragma once
// The keyboard focus ring as drawn: read off a grab of the window around an item.
#include <optional>

#include <QColor>
#include <QImage>
#include <QQuickItem>

namespace tk::test {

// The style's keyboard focus colour, as its designers chose it (not read from the app).
inline const QColor kFocusRing("#b85a12");

// The ring of the focus colour (or `colour`) around `item` as drawn in `image`: on each side
// that shows, across the middle of that side from 8 pixels outside the item to 6 inside, a run
// of that colour, and the lowest contrast between the ring and the pixels just outside and
// inside it. Empty when a side that shows has no ring, or fewer than two sides show.
std::optional<double> ringContrast(const QImage& image, QQuickItem* item,
                                   QColor colour = kFocusRing);

}  // namespace tk::test
