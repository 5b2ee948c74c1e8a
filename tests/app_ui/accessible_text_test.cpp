// SPDX-License-Identifier: MIT
// The pieces of a text input that assistive tools ask for, at, before and after every offset,
// in range and past both ends, and the attribute run that must cover the typed text.
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/access/accessible_text.h"

namespace tk {
namespace {

using Boundary = QAccessible::TextBoundaryType;

const Boundary kBoundaries[] = {QAccessible::CharBoundary,     QAccessible::WordBoundary,
                                QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                QAccessible::LineBoundary,     QAccessible::NoBoundary};
const TextSide kSides[] = {TextSide::Before, TextSide::At, TextSide::After};

TEST(AccessibleText, EveryPieceIsPartOfTheTextForEveryOffsetBoundaryAndSide) {
    for (const QString& text : {QString(), QStringLiteral("Oulu"), QStringLiteral("Harbour Lane 7"),
                               QStringLiteral("a  b. Cd e"), QStringLiteral("Tampere "),
                               QStringLiteral("🛒 Väinö ✓")}) {
        const auto length = int(text.size());
        for (const Boundary boundary : kBoundaries) {
            for (const TextSide side : kSides) {
                for (int offset = -3; offset <= length + 3; ++offset) {
                    SCOPED_TRACE(testing::Message() << text.toStdString() << " boundary "
                                                    << boundary << " side " << int(side)
                                                    << " offset " << offset);
                    const TextPiece piece = textPiece(text, boundary, side, offset);
                    ASSERT_LE(0, piece.start);
                    ASSERT_LE(piece.start, piece.end);
                    ASSERT_LE(piece.end, length);
                    EXPECT_EQ(piece.text, text.mid(piece.start, piece.end - piece.start));
                    const int at = std::clamp(offset, 0, length);
                    if (side == TextSide::At && at < length) {
                        EXPECT_LE(piece.start, at);
                        EXPECT_LT(at, piece.end);
                    }
                    // Before ends where the piece at the offset starts; after starts where it ends.
                    const TextPiece here = textPiece(text, boundary, TextSide::At, offset);
                    if (side == TextSide::Before) {
                        EXPECT_LE(piece.end, here.start);
                    }
                    if (side == TextSide::After) {
                        EXPECT_GE(piece.start, here.end);
                    }
                }
            }
        }
    }
}

TEST(AccessibleText, PiecesAtTheEndAndAroundWords) {
    const QString street = QStringLiteral("Harbour Lane 7");
    const struct {
        Boundary boundary;
        TextSide side;
        int offset;
        int start;
        int end;
    } cases[] = {
        // The line at a caret after the last character is the whole line: Orca reads it there.
        {QAccessible::LineBoundary, TextSide::At, 14, 0, 14},
        {QAccessible::LineBoundary, TextSide::At, 99, 0, 14},
        {QAccessible::LineBoundary, TextSide::At, -5, 0, 14},
        {QAccessible::LineBoundary, TextSide::After, 3, 14, 14},
        {QAccessible::LineBoundary, TextSide::Before, 3, 0, 0},
        // A word holds the blank after it; at the end, the word at it is the last one.
        {QAccessible::WordBoundary, TextSide::At, 0, 0, 8},
        {QAccessible::WordBoundary, TextSide::At, 8, 8, 13},
        {QAccessible::WordBoundary, TextSide::At, 14, 13, 14},
        {QAccessible::WordBoundary, TextSide::Before, 14, 8, 13},
        {QAccessible::WordBoundary, TextSide::After, 14, 14, 14},
        {QAccessible::WordBoundary, TextSide::After, 0, 8, 13},
        // The last character ends at the end; there is none at the end itself.
        {QAccessible::CharBoundary, TextSide::At, 13, 13, 14},
        {QAccessible::CharBoundary, TextSide::At, 14, 14, 14},
        {QAccessible::CharBoundary, TextSide::Before, 14, 13, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "boundary " << c.boundary << " side " << int(c.side)
                                        << " offset " << c.offset);
        const TextPiece piece = textPiece(street, c.boundary, c.side, c.offset);
        EXPECT_EQ(piece.start, c.start);
        EXPECT_EQ(piece.end, c.end);
    }
    // A character is a whole grapheme: an emoji is one, though two UTF-16 units.
    EXPECT_EQ(textPiece(QStringLiteral("🛒x"), QAccessible::CharBoundary, TextSide::At, 0).text,
              QStringLiteral("🛒"));
}

TEST(AccessibleText, TheAttributeRunCoversTheWholeTypedText) {
    for (const int offset : {-1, 0, 2, 4, 9}) {
        const TextPiece run = attributeRun(QStringLiteral("Oulu"), offset);
        EXPECT_EQ(run.start, 0);
        EXPECT_EQ(run.end, 4);
    }
}

}  // namespace
}  // namespace tk
