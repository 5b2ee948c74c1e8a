// SPDX-License-Identifier: MIT
#include "ui/look/theme.h"

namespace tk {

// Maps the palette to the roles and control looks of one Theme, returned by value. ThemeValues
// calls this once, in its constructor, and its getters then read the stored copy. A palette colour
// changed in one place therefore reaches each role built from it: accent, for example, feeds
// primary, the filled button and the focused text field's border.
Theme buildTheme() {
    using namespace Palette;
    // The braces zero the numbers, so a field added to Theme but not set below starts at 0, or as
    // an invalid colour, rather than indeterminate.
    Theme t{};
    t.primary = accent;
    t.secondary = accentDeep;
    t.surface = white;
    t.onSurface = ink;
    t.error = danger;
    t.pageBackground = paper;
    t.bodyText = ink;
    // Fields are named in declaration order, as C++ requires; one left out would be zero or an
    // invalid colour.
    t.appBar = {
        .background = white, .foreground = ink, .border = line, .elevation = 0, .borderWidth = 1};
    t.navigationBar = {.background = white,
                       .indicator = cream,
                       .label = muted,
                       .elevation = 0,
                       .labelSize = 12,
                       .labelWeight = 800};
    t.card = {.background = white, .border = line, .elevation = 0, .radius = 14, .borderWidth = 1};
    t.filledButton = {.background = accent,
                      .foreground = white,
                      .radius = 10,
                      .labelSize = 15,
                      .labelWeight = 800};
    t.outlinedButton = {.foreground = accentDeep,
                        .border = line,
                        .radius = 10,
                        .borderWidth = 1,
                        .labelSize = 15,
                        .labelWeight = 800};
    t.textField = {.dense = true,
                   .fill = paper,
                   .border = line,
                   .focusBorder = accent,
                   .radius = 10,
                   .borderWidth = 1,
                   .focusBorderWidth = 2};
    t.divider = {.color = line, .thickness = 1, .space = 1};
    t.colourAnimationMs = 200;
    return t;
}

ThemeValues::ThemeValues(QObject* parent) : QObject(parent), _theme(buildTheme()) {}

// Must match the family name inside the font file, or Qt substitutes another font.
QString ThemeValues::emojiFamily() {
    return QStringLiteral("Noto Color Emoji");
}
QString ThemeValues::iconFamily() {
    return QStringLiteral("Material Icons");
}

}  // namespace tk
