// SPDX-License-Identifier: MIT
#pragma once
// The pieces of a single-line text that assistive tools ask for: the character, word, sentence
// or line at, before or after an offset, and the run of uniform text attributes around it.
// Qt 6.4's own answers for a text input hang the UI thread at the end of the text with word
// boundaries and give empty attribute runs (0 to 0), after which Orca reads nothing of the
// typed text; these answers return at once for every offset, in range or not.
#include <QAccessible>
#include <QString>

namespace tk {

struct TextPiece {
    int start = 0;
    int end = 0;  // one past the last character
    QString text;
};

enum class TextSide { Before, At, After };

// The piece of `text` of the given kind on `side` of `offset`. Offsets out of the text are
// taken as its nearest end. Words run from the start of one word to the start of the next
// (the blanks after a word belong to it); a line, a paragraph and "no boundary" are the whole
// text. At the very end of a non-empty text the piece "at" it is the last one (the last word,
// the whole line), so that the line at a caret after the last character is the line; the last
// character has the end as its end. An empty piece is empty text at the offset it stands for.
TextPiece textPiece(const QString& text, QAccessible::TextBoundaryType boundary, TextSide side,
                    int offset);

// The run of uniform attributes that holds `offset`: the whole text, which has none of its own.
TextPiece attributeRun(const QString& text, int offset);

}  // namespace tk
