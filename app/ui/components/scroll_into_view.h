// SPDX-License-Identifier: MIT
#pragma once
// Where a scrolling page moves so that the control with the keyboard focus shows; the pages
// ask `ScrollIntoView`.
#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace tk {

// The content position (a Flickable's contentY) that shows an item whole, moving as little as
// possible: an item above the view comes to the view's top, one below it to the view's bottom,
// one already shown whole leaves the position as it is. `itemTop` is in the content's
// coordinates.
double contentYShowing(double contentY, double viewHeight, double itemTop, double itemHeight);

class ScrollIntoView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static double contentYShowing(double contentY, double viewHeight, double itemTop,
                                              double itemHeight) {
        return tk::contentYShowing(contentY, viewHeight, itemTop, itemHeight);
    }
};

}  // namespace tk
