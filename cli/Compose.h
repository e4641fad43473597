// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Messages composed on the command line: each row's text typed into the message as the
// window types it, `:PATH:` inside a text a picture, `::` a colon. Nothing is dropped in
// silence: a character without a glyph is named (an error with --strict), a row that
// runs out of room ends composing with the first character that does not fit.

#include "cli/Arguments.h"

#include <QString>
#include <vector>

class QTextStream;

namespace tessivo {

class MessageDocument;

/// One piece of a row's text: a character (a code point), or a picture file.
struct TextPiece {
    char32_t character = 0;  // 0 for a picture
    QString picture;         // the path between the colons
};
/// The pieces of a text in order; `error` names a ':' that opens a picture never closed.
struct TextPieces {
    std::vector<TextPiece> pieces;
    QString error;
};
TextPieces splitText(const QString &text);

/// Types the line's rows into the document with its LED type, font and middle option;
/// warnings and errors go to `messages`, a line each starting "tessivo:". Answers 0 or
/// the status of the first error.
int ComposeMessage(const CommandLine &line, MessageDocument &document, QTextStream &messages);

/// A character as a message names it: "x" (U+0078), or U+0009 for one not printable.
QString namedCharacter(char32_t character);

} // namespace tessivo
