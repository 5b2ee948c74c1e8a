// SPDX-License-Identifier: MIT
#pragma once
// How text is scaled where its size is not a whole pixel or it must fit a fixed room, and the
// size its glyphs are drawn from; `TextScale` gives the same rules to QML.
#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace tk {

// Fonts come only in whole pixel sizes (point sizes are rounded to whole pixels too), so text
// of a fractional size is laid out at a whole multiple of it and scaled back: the smallest
// factor from 1 to 8 that makes `size` whole, 8 when none does (then within 1/16 pixel).
int textDrawScale(double size);
// The scale that fits text of `natural` width into `room`: 1 when it fits, smaller when it is
// too long (never wrapped or cut), 0 when there is no room.
double fitScale(double natural, double room);

// The largest font size, in logical pixels, that the app lays out text at (ExactText's 14.5 at
// twice that, 29, is the largest).
constexpr int kLargestTextPixels = 32;
// The size, in pixels, that the glyphs of text are drawn from (`renderTypeQuality` of a Text):
// kLargestTextPixels at `devicePixelRatio`, rounded up, so that no glyph is drawn larger than
// it was made; a ratio that is not a positive number counts as 1. Qt's own default is 54 at
// every ratio: every glyph of every font then takes (54 / 32)² times the texture memory.
int textRenderQuality(double devicePixelRatio);

class TextScale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static int drawScale(double size) { return textDrawScale(size); }
    Q_INVOKABLE static int renderQuality(double devicePixelRatio) {
        return textRenderQuality(devicePixelRatio);
    }
    Q_INVOKABLE static double fitScale(double natural, double room) {
        return tk::fitScale(natural, room);
    }
};

}  // namespace tk
