// SPDX-License-Identifier: MIT
#include "ui/components/wordmark.h"

namespace tk {

// Builds the shop's name, plain or as markup with its second part coloured, and the title line
// that follows it.
QString appBarTitle(const QString& title) {
    return QStringLiteral("  \u00B7  ") + title;
}

QString Wordmark::text() {
    return QStringLiteral("TovoKesta");
}

QString Wordmark::markup(const QColor& kesta) {
    return QStringLiteral("Tovo<font color=\"%1\">Kesta</font>").arg(kesta.name());
}

}  // namespace tk
