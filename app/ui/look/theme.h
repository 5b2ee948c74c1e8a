// SPDX-License-Identifier: MIT
#pragma once
// The app's look: the shared palette and the one theme, as values. The QML side applies them
// through the Material style's attached properties and the app's own control styling.
#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>

namespace tk {

// The named colours of every screen.
namespace Palette {
// Defines the shared colours once, groups them with sizes and weights in a Theme value, and offers
// both to QML as constant properties. buildTheme turns the palette into a Theme, ThemeValues
// stores the result when it is constructed, and its getters flatten the nested structs into one
// property name per value. The palette colours take a shorter path, through member copies of their
// own. No setter or change signal exists, so a look is fixed for the life of the object.
inline const QColor accent{0xE0, 0x7B, 0x28};
// inline gives the whole program one object per colour, however many sources include this header.
inline const QColor accentDeep{0xB8, 0x5A, 0x12};
inline const QColor ink{0x33, 0x26, 0x1D};
inline const QColor muted{0x8A, 0x7A, 0x6C};
inline const QColor line{0xEA, 0xDF, 0xD0};
inline const QColor cream{0xFD, 0xEE, 0xDD};
inline const QColor paper{0xFA, 0xF5, 0xEC};
// buildTheme gives this colour no role; QML reaches it by its palette name.
inline const QColor success{0x3D, 0x8B, 0x5F};
inline const QColor danger{0xC7, 0x4A, 0x3C};
inline const QColor white{0xFF, 0xFF, 0xFF};
}  // namespace Palette

// A plain value; a colour left unset is an invalid QColor, which isValid() tells apart from black.
struct TextStyle {
    double size = 0.0;  // 0: the default size of the text theme
    int weight = 400;   // CSS-style weight, 100..900
    QColor color;
};

// A plain aggregate whose numbers have no default initialisers: declare it with braces, as
// buildTheme does, or they start out indeterminate. A value added here reaches QML only once
// ThemeValues also has a getter and a property for it.
struct Theme {
    // Colour roles; the roles not named keep the style's light defaults.
    QColor primary, secondary, surface, onSurface, error;
    QColor pageBackground;
    QColor bodyText;
    // The struct types of these groups have no names, so buildTheme fills them with designated
    // initialisers. Those must follow the order of the fields here: reordering fields means
    // reordering the initialisers too, or the code no longer compiles.
    struct {
        QColor background, foreground, border;
        double elevation, borderWidth;
    } appBar;
    struct {
        QColor background, indicator, label;
        double elevation, labelSize;
        // On the same 100 to 900 scale as TextStyle::weight; buildTheme uses 800 for labels.
        int labelWeight;
    } navigationBar;
    // With elevation 0 in buildTheme, the card's edge is drawn by its border of width 1 instead of
    // a shadow.
    struct {
        QColor background, border;
        double elevation, radius, borderWidth;
    } card;
    // Has a background but no border, the reverse of outlinedButton, which has a border and no
    // background.
    struct {
        QColor background, foreground;
        double radius, labelSize;
        int labelWeight;
    } filledButton;
    // buildTheme repeats the filled button's radius, label size and label weight here (10, 15 and
    // 800), so the two kinds of button match.
    struct {
        QColor foreground, border;
        double radius, borderWidth, labelSize;
        int labelWeight;
    } outlinedButton;
    // Focus has its own colour and width: in buildTheme the border goes from line at width 1 to
    // accent at width 2.
    struct {
        bool dense;
        QColor fill, border, focusBorder;
        double radius, borderWidth, focusBorderWidth;
    } textField;
    // Thickness and space are separate values, though buildTheme sets both to 1.
    struct {
        QColor color;
        double thickness, space;
    } divider;
    int colourAnimationMs;  // how long a change of theme colours takes
};

// A new theme on every call; stateless.
Theme buildTheme();

// The theme and palette for QML: `Theme.accent`, `Theme.filledButtonRadius`, ...
class ThemeValues : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON

    Q_PROPERTY(QColor accent MEMBER _accent CONSTANT)
    Q_PROPERTY(QColor accentDeep MEMBER _accentDeep CONSTANT)
    Q_PROPERTY(QColor ink MEMBER _ink CONSTANT)
    Q_PROPERTY(QColor muted MEMBER _muted CONSTANT)
    Q_PROPERTY(QColor line MEMBER _line CONSTANT)
    Q_PROPERTY(QColor cream MEMBER _cream CONSTANT)
    Q_PROPERTY(QColor paper MEMBER _paper CONSTANT)
    Q_PROPERTY(QColor success MEMBER _success CONSTANT)
    Q_PROPERTY(QColor danger MEMBER _danger CONSTANT)
    Q_PROPERTY(QColor white MEMBER _white CONSTANT)

    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor pageBackground READ pageBackground CONSTANT)
    Q_PROPERTY(QColor bodyText READ bodyText CONSTANT)
    Q_PROPERTY(QColor appBarBackground READ appBarBackground CONSTANT)
    Q_PROPERTY(QColor appBarForeground READ appBarForeground CONSTANT)
    Q_PROPERTY(QColor appBarBorder READ appBarBorder CONSTANT)
    Q_PROPERTY(double appBarBorderWidth READ appBarBorderWidth CONSTANT)
    Q_PROPERTY(QColor navigationBackground READ navigationBackground CONSTANT)
    Q_PROPERTY(QColor navigationIndicator READ navigationIndicator CONSTANT)
    Q_PROPERTY(QColor navigationLabel READ navigationLabel CONSTANT)
    Q_PROPERTY(double navigationLabelSize READ navigationLabelSize CONSTANT)
    Q_PROPERTY(int navigationLabelWeight READ navigationLabelWeight CONSTANT)
    Q_PROPERTY(QColor cardBackground READ cardBackground CONSTANT)
    Q_PROPERTY(QColor cardBorder READ cardBorder CONSTANT)
    Q_PROPERTY(double cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(double cardBorderWidth READ cardBorderWidth CONSTANT)
    Q_PROPERTY(QColor filledButtonBackground READ filledButtonBackground CONSTANT)
    Q_PROPERTY(QColor filledButtonForeground READ filledButtonForeground CONSTANT)
    Q_PROPERTY(double buttonRadius READ buttonRadius CONSTANT)
    Q_PROPERTY(double buttonLabelSize READ buttonLabelSize CONSTANT)
    Q_PROPERTY(int buttonLabelWeight READ buttonLabelWeight CONSTANT)
    // The smallest size a button's label is drawn at to fit before it is cut with an ellipsis.
    Q_PROPERTY(int buttonLabelMinimumSize READ buttonLabelMinimumSize CONSTANT)
    Q_PROPERTY(QColor outlinedButtonForeground READ outlinedButtonForeground CONSTANT)
    Q_PROPERTY(QColor outlinedButtonBorder READ outlinedButtonBorder CONSTANT)
    Q_PROPERTY(QColor textFieldFill READ textFieldFill CONSTANT)
    Q_PROPERTY(QColor textFieldBorder READ textFieldBorder CONSTANT)
    Q_PROPERTY(QColor textFieldFocusBorder READ textFieldFocusBorder CONSTANT)
    Q_PROPERTY(double textFieldRadius READ textFieldRadius CONSTANT)
    Q_PROPERTY(double textFieldBorderWidth READ textFieldBorderWidth CONSTANT)
    Q_PROPERTY(double textFieldFocusBorderWidth READ textFieldFocusBorderWidth CONSTANT)
    Q_PROPERTY(bool textFieldDense READ textFieldDense CONSTANT)
    Q_PROPERTY(QColor dividerColor READ dividerColor CONSTANT)
    Q_PROPERTY(double dividerThickness READ dividerThickness CONSTANT)
    Q_PROPERTY(double dividerSpace READ dividerSpace CONSTANT)
    Q_PROPERTY(int colourAnimationMs READ colourAnimationMs CONSTANT)
    // Font families of the shipped fonts.
    Q_PROPERTY(QString emojiFamily READ emojiFamily CONSTANT)
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)

public:
    // The default argument matters: a QML_SINGLETON without a create function is made by the
    // engine through a constructor callable with no arguments. The theme is built here and not
    // written again, as CONSTANT properties require: QML does not watch them, so a later change to
    // _theme would leave bindings with the old value.
    explicit ThemeValues(QObject* parent = nullptr);

    // Theme and its nested structs are not known to Qt's meta-object system, so QML cannot read
    // their fields. Each getter therefore hands out one field under a flat name, such as
    // appBarBorder for appBar.border.
    QColor primary() const { return _theme.primary; }
    QColor pageBackground() const { return _theme.pageBackground; }
    QColor bodyText() const { return _theme.bodyText; }
    QColor appBarBackground() const { return _theme.appBar.background; }
    QColor appBarForeground() const { return _theme.appBar.foreground; }
    QColor appBarBorder() const { return _theme.appBar.border; }
    double appBarBorderWidth() const { return _theme.appBar.borderWidth; }
    QColor navigationBackground() const { return _theme.navigationBar.background; }
    QColor navigationIndicator() const { return _theme.navigationBar.indicator; }
    QColor navigationLabel() const { return _theme.navigationBar.label; }
    double navigationLabelSize() const { return _theme.navigationBar.labelSize; }
    int navigationLabelWeight() const { return _theme.navigationBar.labelWeight; }
    QColor cardBackground() const { return _theme.card.background; }
    QColor cardBorder() const { return _theme.card.border; }
    double cardRadius() const { return _theme.card.radius; }
    double cardBorderWidth() const { return _theme.card.borderWidth; }
    QColor filledButtonBackground() const { return _theme.filledButton.background; }
    QColor filledButtonForeground() const { return _theme.filledButton.foreground; }
    // The three shared button values are read from filledButton. A different radius, label size or
    // weight set only in outlinedButton would not show through these properties.
    double buttonRadius() const { return _theme.filledButton.radius; }
    double buttonLabelSize() const { return _theme.filledButton.labelSize; }
    int buttonLabelWeight() const { return _theme.filledButton.labelWeight; }
    // A fixed number outside Theme, so buildTheme has no say in it. With a label size of 15, a
    // label can shrink by 4 before it is cut; keep this at or below that size.
    static constexpr int buttonLabelMinimumSize() { return 11; }
    QColor outlinedButtonForeground() const { return _theme.outlinedButton.foreground; }
    QColor outlinedButtonBorder() const { return _theme.outlinedButton.border; }
    QColor textFieldFill() const { return _theme.textField.fill; }
    QColor textFieldBorder() const { return _theme.textField.border; }
    // Paired with textFieldFocusBorderWidth; the unfocused pair is textFieldBorder and
    // textFieldBorderWidth.
    QColor textFieldFocusBorder() const { return _theme.textField.focusBorder; }
    double textFieldRadius() const { return _theme.textField.radius; }
    double textFieldBorderWidth() const { return _theme.textField.borderWidth; }
    double textFieldFocusBorderWidth() const { return _theme.textField.focusBorderWidth; }
    bool textFieldDense() const { return _theme.textField.dense; }
    QColor dividerColor() const { return _theme.divider.color; }
    double dividerThickness() const { return _theme.divider.thickness; }
    double dividerSpace() const { return _theme.divider.space; }
    int colourAnimationMs() const { return _theme.colourAnimationMs; }
    // Static because the names do not depend on the theme; a property can still use a static
    // function as its READ accessor.
    static QString emojiFamily();
    static QString iconFamily();

private:
    // This object's own copy, filled by the constructor; the getters return values from it, so
    // callers cannot alter it.
    Theme _theme;
    // MEMBER properties need a data member of this class and cannot name a namespace constant,
    // hence these copies. A new palette colour needs both a copy here and a Q_PROPERTY line before
    // QML can use it.
    QColor _accent = Palette::accent, _accentDeep = Palette::accentDeep, _ink = Palette::ink,
           _muted = Palette::muted, _line = Palette::line, _cream = Palette::cream,
           _paper = Palette::paper, _success = Palette::success, _danger = Palette::danger,
           _white = Palette::white;
};

}  // namespace tk
