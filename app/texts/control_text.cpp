// SPDX-License-Identifier: MIT
#include "texts/control_text.h"

#include <QStringList>


namespace tk {
namespace {

// Builds spoken texts by joining shown texts with fixed English words; the functions keep no
// state. Optional parts are gathered in a list or tested for emptiness before the separator goes
// in, so a missing part leaves no stray comma. withoutDecoration is the cleaning step, used here
// for the label of a summary row.
const QString kComma = QStringLiteral(", ");

}  // namespace

QString quantityName(const QString& productName) {
    return QStringLiteral("Quantity of ") + productName;
}

QString decreaseName(const QString& productName) {
    return QStringLiteral("Decrease quantity of ") + productName;
}

QString increaseName(const QString& productName) {
    return QStringLiteral("Increase quantity of ") + productName;
}

QString removeName(const QString& productName) {
    return QStringLiteral("Remove ") + productName;
}

QString removedNote(const QString& productName) {
    return productName + QStringLiteral(" removed from the cart");
}

// A zero or negative count gives an empty text; 1 gives "1 item" and 2 gives "2 items".
QString cartBadgeDescription(std::int64_t count) {
    if (count <= 0) return {};
    return QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

QString summaryRowSpokenName(const QString& label, const QString& value) {
    const QString spoken = withoutDecoration(label);
    return value.isEmpty() ? spoken : spoken + kComma + value;
}

QString quantityDescription(const QString& qtyText) {
    return QStringLiteral("Quantity ") + qtyText;
}

QString lineQuantityDescription(const QString& qtyText, const QString& lineTotalText) {
    return quantityDescription(qtyText) + QStringLiteral(", line total ") + lineTotalText;
}

QString selectionDescription(bool selected, const QString& more) {
    QStringList parts;
    if (selected) parts.append(QStringLiteral("Selected"));
    if (!more.isEmpty()) parts.append(more);
    return parts.join(kComma);
}

QString destinationDescription(const QString& title, bool selected, const QString& badge) {
    if (!selected) return badge;
    const QString chosen = title + QStringLiteral(" tab, selected");
    return badge.isEmpty() ? chosen : chosen + kComma + badge;
}

QString textFieldDescription(const QString& typed, const QString& hint, const QString& error) {
    QStringList parts;
    if (!error.isEmpty()) parts.append(error);
    // A field with text and no error ends up with an empty description; the typed text is not
    // repeated here.
    if (typed.isEmpty()) {
        parts.append(hint.isEmpty() ? QStringLiteral("empty")
                                    : QStringLiteral("empty, hint: ") + hint);
    }
    return parts.join(kComma);
}

QString withoutDecoration(const QString& text) {
    QString kept;
    // Whole code points are needed: in UTF-16 an emoji above U+FFFF is two surrogates, and neither
    // half has the emoji's category.
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        // Some arrows, such as U+2192, are classed as math symbols, and the joiner, variation
        // selectors and skin tones are not Symbol_Other either, so the category test alone would
        // keep them.
        const bool arrow = c >= 0x2190 && c <= 0x21FF;
        const bool emojiPart = c == 0x200D || c == 0xFE0E || c == 0xFE0F || c == 0x20E3 ||
                               (c >= 0x1F3FB && c <= 0x1F3FF);
        if (category == QChar::Symbol_Other || arrow || emojiPart) {
            // A space instead of nothing keeps neighbours apart: "A🔥B" becomes "A B". simplified()
            // below then trims and merges the blanks.
            kept.append(QLatin1Char(' '));
            continue;
        }
        kept.append(QString::fromUcs4(&c, 1));
    }
    return kept.simplified();
}

}  // namespace tk
