// SPDX-License-Identifier: MIT
#include "ui/access/accessible_text.h"

#include <algorithm>

#include <QList>
#include <QTextBoundaryFinder>

namespace tk {
namespace {

// The offsets where pieces of the kind begin, with 0 first and the text's length last.
QList<int> cuts(const QString& text, QAccessible::TextBoundaryType boundary) {
    const auto length = int(text.size());
    QList<int> result{0};
    auto addFinder = [&](QTextBoundaryFinder::BoundaryType type, bool wordStartsOnly) {
        QTextBoundaryFinder finder(type, text);
        // toNextBoundary returns -1 when no boundary is left. The loop also stops at the text's
        // length, which is appended once at the end.
        for (int at = int(finder.toNextBoundary()); at > 0 && at < length;
             at = int(finder.toNextBoundary())) {
            // Word boundaries also fall at word ends. Keeping only the starts leaves the space
            // with the word before it: "one two" gives 0, 4, 7.
            if (wordStartsOnly && !(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
                continue;
            result.append(at);
        }
    };
    switch (boundary) {
        case QAccessible::CharBoundary:
            addFinder(QTextBoundaryFinder::Grapheme, false);
            break;
        case QAccessible::WordBoundary:
            addFinder(QTextBoundaryFinder::Word, true);
            break;
        case QAccessible::SentenceBoundary:
            addFinder(QTextBoundaryFinder::Sentence, false);
            break;
        // These kinds do not divide the text, so it forms a single piece.
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary:
        case QAccessible::NoBoundary:
            break;
    }
    // An empty text keeps just the 0, which textPiece counts as no pieces.
    if (length > 0) result.append(length);
    return result;
}

// `index` must be below the number of pieces, as the cut after it is read too.
TextPiece piece(const QString& text, const QList<int>& cuts, qsizetype index) {
    const int start = cuts.at(index);
    const int end = cuts.at(index + 1);
    return {start, end, text.mid(start, end - start)};
}

}  // namespace

TextPiece textPiece(const QString& text, QAccessible::TextBoundaryType boundary, TextSide side,
                    int offset) {
    const auto length = int(text.size());
    const int at = std::clamp(offset, 0, length);
    // For "one two" by words and offset 5, the first cut above 5 is 7 at position 2; one back is
    // piece 1, "two", from 4 to 7.
    const QList<int> starts = cuts(text, boundary);
    const qsizetype pieces = starts.size() - 1;  // 0 for an empty text
    if (pieces <= 0) return {0, 0, {}};
    // The piece that holds `at`; at the end, the last piece (none for characters).
    qsizetype index = std::upper_bound(starts.begin(), starts.end(), at) - starts.begin() - 1;
    // At the end no cut lies above `at`, so the search would go one past the last piece. Words and
    // sentences step back to it; characters stay past it, so that Before yields the last character
    // and At an empty piece.
    if (at == length) index = boundary == QAccessible::CharBoundary ? pieces : pieces - 1;
    switch (side) {
        case TextSide::At:
            return index < pieces ? piece(text, starts, index) : TextPiece{length, length, {}};
        case TextSide::Before:
            return index > 0 ? piece(text, starts, index - 1) : TextPiece{0, 0, {}};
        case TextSide::After:
            return index + 1 < pieces ? piece(text, starts, index + 1)
                                      : TextPiece{length, length, {}};
    }
    return {at, at, {}};
}

// The offset is ignored because the same run holds for every position.
TextPiece attributeRun(const QString& text, int) {
    return {0, int(text.size()), {}};
}

}  // namespace tk
