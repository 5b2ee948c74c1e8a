// SPDX-License-Identifier: MIT
#pragma once
// App-wide settings that live outside the QML tree: display name, locale, the Material style
// and the import path of the compiled-in QML module. Applied once before the root is created.
// The shipped fonts are loaded apart from them (fonts.h).
class QQmlEngine;

namespace tk {

void applyAppSettings(QQmlEngine& engine);

}  // namespace tk
