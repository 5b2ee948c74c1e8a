// SPDX-License-Identifier: MIT
#include "texts/tier_text.h"

#include <limits>

#include <QStringList>

namespace tk {
namespace {

// Produces the loyalty texts from points and tier data. One template writes the progress sentence
// for both the styled and the plain form; the two callers differ only in the function they pass
// for the bold parts, so the wording stays the same. The number in that sentence comes from
// remainingPoints, which stops at the int64 limits instead of overflowing.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

std::int64_t remainingPoints(std::int64_t points, const Tier& next) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // Tested before subtracting, because signed overflow is undefined; kMax + points cannot
    // overflow while points is negative. With points -1 and next.min at kMax, kMax > kMax - 1
    // holds and kMax is returned.
    if (points < 0 && next.min > kMax + points) return kMax;
    if (points > 0 && next.min < kMin + points) return kMin;
    // Negative once the points are past the threshold: 500 - 620 gives -120.
    return next.min - points;
}

QString memberNameText(std::string_view name) {
    return name.empty() ? QStringLiteral("UNNAMED TOVO") : fromUtf8(name).toUpper();
}

QString pointsText(std::int64_t points) {
    return QString::number(points) + QStringLiteral(" pts");
}

namespace {

// The progress sentence with `bold` around the missing points and the next tier's name.
template <typename Bold>
QString progressSentence(std::int64_t points, const Tier* next, Bold bold) {
    // No next tier means the top is reached; this sentence skips `bold`, so it is neither escaped
    // nor styled.
    if (!next) return fromUtf8(kTopTierText);
    return bold(QString::number(remainingPoints(points, *next))) +
           QStringLiteral(" more points to ") + bold(QString::fromStdString(next->name)) +
           QStringLiteral(" (") + QString::number(next->discount) +
           QStringLiteral("% off every order)");
}

}  // namespace

QString progressMarkup(std::int64_t points, const Tier* next) {
    return progressSentence(points, next, [](const QString& text) {
        // Escaping comes before the tags are added; the other way round the tags would show as
        // text.
        return QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>");
    });
}

QString progressPlainText(std::int64_t points, const Tier* next) {
    return progressSentence(points, next, [](const QString& text) { return text; });
}

QString tierRowName(const Tier& tier, bool current) {
    QString name = QString::fromStdString(tier.name);
    if (current) name += QStringLiteral(" \u00B7 you");
    return name;
}

QString tierThresholdText(std::int64_t min) {
    if (min == 0) return QStringLiteral("From the first order");
    return QString::number(min) + QStringLiteral("+ points");
}

QString tierDiscountText(std::int64_t discount) {
    // Zero and negative discounts share the welcome text, so no "−0%" appears.
    if (discount <= 0) return QStringLiteral("Welcome tier");
    return QStringLiteral("\u2212") + QString::number(discount) +
           QStringLiteral("% on every order");
}

QString memberCardDescription(const QString& prettyCard, const QString& tierName,
                              const QString& memberName, const QString& pointsText) {
    return QStringList{prettyCard, tierName, memberName, pointsText}.join(QStringLiteral(", "));
}

QString tierRowDescription(const Tier& tier) {
    return tierThresholdText(tier.min) + QStringLiteral(", ") + tierDiscountText(tier.discount);
}

}  // namespace tk
