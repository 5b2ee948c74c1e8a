// SPDX-License-Identifier: MIT
#pragma once
// The rules behind the shared components: which kind a product badge is, when the
// quantity stepper's buttons are enabled, what the Cart badge shows. The QML components read
// them through the `Widgets` singleton and only lay things out.
#include <cstdint>
#include <string_view>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

namespace tk {

inline constexpr std::int64_t kStepperMax = 99;  // the highest quantity the plus button reaches

// The smallest window the app lays out fully, in logical pixels: the Shop grid keeps its two
// columns, the checkout's step pills and the member card's barcode fit.
inline constexpr int kMinimumWindowWidth = 360;
inline constexpr int kMinimumWindowHeight = 480;

bool stepperMinusEnabled(std::int64_t qty, std::int64_t min);
bool stepperPlusEnabled(std::int64_t qty);
// The Cart destination's count badge: the plain decimal count, shown only above zero.
QString cartBadgeText(std::int64_t count);
bool cartBadgeVisible(std::int64_t count);
// The top bar's title line after the wordmark: "  ·  " and the page title.
QString appBarTitle(const QString& title);
// Fonts come only in whole pixel sizes (point sizes are rounded to whole pixels too), so text
// of a fractional size is laid out at a whole multiple of it and scaled back: the smallest
// factor from 1 to 8 that makes `size` whole, 8 when none does (then within 1/16 pixel).
int textDrawScale(double size);
// The scale that fits text of `natural` width into `room`: 1 when it fits, smaller when it is
// too long (never wrapped or cut), 0 when there is no room.
double fitScale(double natural, double room);

class WidgetRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Widgets)
    QML_SINGLETON

    Q_PROPERTY(int minimumWindowWidth READ minimumWindowWidth CONSTANT)
    Q_PROPERTY(int minimumWindowHeight READ minimumWindowHeight CONSTANT)

public:
    using QObject::QObject;

    // What a product badge's text says it is; the theme colours each kind.
    enum BadgeKind { OtherBadge, SaleBadge, NewBadge };
    Q_ENUM(BadgeKind)

    static int minimumWindowWidth() { return kMinimumWindowWidth; }
    static int minimumWindowHeight() { return kMinimumWindowHeight; }

    Q_INVOKABLE static tk::WidgetRules::BadgeKind badgeKind(const QString& badge);
    Q_INVOKABLE static QString upperCase(const QString& text);
    Q_INVOKABLE static QString appBarTitle(const QString& title);
    // "Tovo" in the text's colour and "Kesta" in `kesta`, as styled-text markup.
    Q_INVOKABLE static QString wordmarkMarkup(const QColor& kesta);
    Q_INVOKABLE static int textDrawScale(double size);
    Q_INVOKABLE static double fitScale(double natural, double room);
    // Texts for assistive tools (see control_text.h).
    Q_INVOKABLE static QString summaryRowSpokenName(const QString& label, const QString& value);
    Q_INVOKABLE static QString quantityDescription(const QString& qtyText);
    Q_INVOKABLE static QString selectionDescription(bool selected, const QString& more);
    Q_INVOKABLE static QString textFieldDescription(const QString& typed, const QString& hint,
                                                    const QString& error);
};

// "sale" is a sale badge, "new" a new one, any other text neither; compared exactly.
WidgetRules::BadgeKind badgeKind(std::string_view badge);

}  // namespace tk
