// SPDX-License-Identifier: MIT
#pragma once
// `SpokenTexts`: what the shared components hand assistive tools, from the rules in
// texts/control_text.h.
#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "texts/control_text.h"

namespace tk {

class SpokenTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString summaryRowSpokenName(const QString& label, const QString& value) {
        return tk::summaryRowSpokenName(label, value);
    }
    Q_INVOKABLE static QString quantityDescription(const QString& qtyText) {
        return tk::quantityDescription(qtyText);
    }
    // What assistive tools read for a shown text: its decoration left out (withoutDecoration).
    Q_INVOKABLE static QString spokenText(const QString& text) { return tk::withoutDecoration(text); }
    Q_INVOKABLE static QString selectionDescription(bool selected, const QString& more) {
        return tk::selectionDescription(selected, more);
    }
    Q_INVOKABLE static QString destinationDescription(const QString& title, bool selected,
                                                      const QString& badge) {
        return tk::destinationDescription(title, selected, badge);
    }
    Q_INVOKABLE static QString textFieldDescription(const QString& typed, const QString& hint,
                                                    const QString& error) {
        return tk::textFieldDescription(typed, hint, error);
    }
};

}  // namespace tk
