// SPDX-License-Identifier: MIT
#pragma once
// The smallest window the app lays out fully, in logical pixels: the Shop grid keeps its two
// columns, the checkout's step pills and the member card's barcode fit. `WindowSize` gives it
// to the root, which states it to the engine.
#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace tk {

inline constexpr int kMinimumWindowWidth = 360;
inline constexpr int kMinimumWindowHeight = 480;

class WindowSize : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int minimumWidth READ minimumWidth CONSTANT)
    Q_PROPERTY(int minimumHeight READ minimumHeight CONSTANT)

public:
    using QObject::QObject;

    static int minimumWidth() { return kMinimumWindowWidth; }
    static int minimumHeight() { return kMinimumWindowHeight; }
};

}  // namespace tk
