// SPDX-License-Identifier: MIT
#pragma once
// The `Widgets` singleton: what the shared QML components ask of C++ (a product badge's kind,
// the top bar's title line, text scaling, the window's smallest size, spoken texts). The rules
// themselves live in files of their own; the components only lay things out.
#include <cstdint>
#include <string_view>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

#include "ui/look/window_size.h"

namespace tk {

// The top bar's title line after the wordmark: "  ·  " and the page title.
QString appBarTitle(const QString& title);

class WidgetRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Widgets)
    QML_SINGLETON

    Q_PROPERTY(int minimumWindowWidth READ minimumWindowWidth CONSTANT)
    Q_PROPERTY(int minimumWindowHeight READ minimumWindowHeight CONSTANT)
    // The wordmark as read: "TovoKesta".
    Q_PROPERTY(QString wordmark READ wordmark CONSTANT)

public:
    using QObject::QObject;

    // What a product badge's text says it is; the theme colours each kind.
    enum BadgeKind { OtherBadge, SaleBadge, NewBadge };
    Q_ENUM(BadgeKind)

    static int minimumWindowWidth() { return kMinimumWindowWidth; }
    static int minimumWindowHeight() { return kMinimumWindowHeight; }
    static QString wordmark();

    Q_INVOKABLE static tk::WidgetRules::BadgeKind badgeKind(const QString& badge);
    Q_INVOKABLE static QString upperCase(const QString& text);
    Q_INVOKABLE static QString appBarTitle(const QString& title);
    // "Tovo" in the text's colour and "Kesta" in `kesta`, as styled-text markup.
    Q_INVOKABLE static QString wordmarkMarkup(const QColor& kesta);
    // `base` as it shows under `over` laid on it at over's own alpha (a highlight's tint on a
    // fill); base keeps its alpha.
    Q_INVOKABLE static QColor tinted(const QColor& base, const QColor& over);
    Q_INVOKABLE static int textDrawScale(double size);
    Q_INVOKABLE static int textRenderQuality(double devicePixelRatio);
    Q_INVOKABLE static double fitScale(double natural, double room);
    // Where a page scrolls to show a focused item whole (ui/components/scroll_into_view.h).
    Q_INVOKABLE static double contentYShowing(double contentY, double viewHeight, double itemTop,
                                              double itemHeight);
    // Texts for assistive tools (see control_text.h).
    Q_INVOKABLE static QString summaryRowSpokenName(const QString& label, const QString& value);
    Q_INVOKABLE static QString quantityDescription(const QString& qtyText);
    // What assistive tools read for a shown text: its decoration left out (withoutDecoration).
    Q_INVOKABLE static QString spokenText(const QString& text);
    Q_INVOKABLE static QString selectionDescription(bool selected, const QString& more);
    Q_INVOKABLE static QString textFieldDescription(const QString& typed, const QString& hint,
                                                    const QString& error);
};

// "sale" is a sale badge, "new" a new one, any other text neither; compared exactly.
WidgetRules::BadgeKind badgeKind(std::string_view badge);

}  // namespace tk
