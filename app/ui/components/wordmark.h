// SPDX-License-Identifier: MIT
#pragma once
// `Wordmark`: the shop's name as the top bar and the side menu show and read it, and the top
// bar's title line after it.
#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

namespace tk {

// The top bar's title line after the wordmark: "  ·  " and the page title.
QString appBarTitle(const QString& title);

class Wordmark : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The wordmark as read: "TovoKesta".
    Q_PROPERTY(QString text READ text CONSTANT)

public:
    using QObject::QObject;

    static QString text();
    // "Tovo" in the text's colour and "Kesta" in `kesta`, as styled-text markup.
    Q_INVOKABLE static QString markup(const QColor& kesta);
    Q_INVOKABLE static QString titleAfter(const QString& title) { return appBarTitle(title); }
};

}  // namespace tk
