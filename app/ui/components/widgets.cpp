// SPDX-License-Identifier: MIT
#include "ui/components/widgets.h"

#include "texts/control_text.h"
#include "ui/components/diagonal_gradient.h"
#include "ui/components/scroll_into_view.h"
#include "ui/look/text_scale.h"

namespace tk {

// Backs a QML singleton that holds no state: its methods are static and work from their arguments
// alone. Apart from the wordmark, upper-casing and tinting, which are worked out here, they pass
// their arguments on to free functions of this namespace.
WidgetRules::BadgeKind badgeKind(std::string_view badge) {
    if (badge == "sale") return WidgetRules::SaleBadge;
    if (badge == "new") return WidgetRules::NewBadge;
    return WidgetRules::OtherBadge;
}

QString appBarTitle(const QString& title) {
    return QStringLiteral("  \u00B7  ") + title;
}

WidgetRules::BadgeKind WidgetRules::badgeKind(const QString& badge) {
    // Inside the class the bare name would find this method first, which takes no std::string,
    // hence the qualifier.
    return tk::badgeKind(badge.toStdString());
}

QString WidgetRules::upperCase(const QString& text) {
    // The result can be longer than the input: "ß" becomes "SS".
    return text.toUpper();
}

QString WidgetRules::appBarTitle(const QString& title) {
    // The qualifier matters here: without it the method would call itself without end.
    return tk::appBarTitle(title);
}

QString WidgetRules::wordmark() {
    return QStringLiteral("TovoKesta");
}

QColor WidgetRules::tinted(const QColor& base, const QColor& over) {
    const QColor rgb = over.toRgb();
    // The alpha of the upper colour serves as the mixing position, so its colour goes in opaque.
    // White at alpha 0.25 over black gives channels of about 64.
    QColor mixed = mixedColor(base, QColor(rgb.red(), rgb.green(), rgb.blue()), rgb.alphaF());
    // Mixing also moved the alpha towards the opaque upper colour's, so the base's own is put
    // back.
    mixed.setAlphaF(base.alphaF());
    return mixed;
}

QString WidgetRules::wordmarkMarkup(const QColor& kesta) {
    // name() gives the colour as #rrggbb, so any alpha in it is dropped.
    return QStringLiteral("Tovo<font color=\"%1\">Kesta</font>").arg(kesta.name());
}

int WidgetRules::textDrawScale(double size) {
    return tk::textDrawScale(size);
}

int WidgetRules::textRenderQuality(double devicePixelRatio) {
    return tk::textRenderQuality(devicePixelRatio);
}

double WidgetRules::fitScale(double natural, double room) {
    return tk::fitScale(natural, room);
}

double WidgetRules::contentYShowing(double contentY, double viewHeight, double itemTop,
                                    double itemHeight) {
    return tk::contentYShowing(contentY, viewHeight, itemTop, itemHeight);
}

QString WidgetRules::summaryRowSpokenName(const QString& label, const QString& value) {
    return tk::summaryRowSpokenName(label, value);
}

QString WidgetRules::quantityDescription(const QString& qtyText) {
    return tk::quantityDescription(qtyText);
}

QString WidgetRules::spokenText(const QString& text) { return tk::withoutDecoration(text); }

QString WidgetRules::selectionDescription(bool selected, const QString& more) {
    return tk::selectionDescription(selected, more);
}

QString WidgetRules::textFieldDescription(const QString& typed, const QString& hint,
                                          const QString& error) {
    return tk::textFieldDescription(typed, hint, error);
}

}  // namespace tk
