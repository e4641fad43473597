// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A message described in words, and typed into a document as the window types it: each
// row's text with `:PATH:` pictures, `:NAME:` symbols and `::` colons, or a row's exact
// glyphs. Nothing is dropped in silence: a character without a glyph is named (an error
// when strict), a row that runs out of room ends composing with the first character
// that does not fit. The command line composes from its arguments and from message
// files with it, and the window opens message files with it.

#include "document/RowEffects.h"
#include "rows/ChrRecord.h"
#include "rows/PictureRecords.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace tessivo {

class MessageDocument;

/// One row of a message: its text, or its glyphs exactly (then its text only says what
/// they read as), its effects, and whether it is played.
struct MessageRow {
    QString text;
    RowEffects effects;
    bool enabled = true;
    std::optional<std::vector<ChrRecord>> glyphs;
};

/// A whole message: what a project holds, in words.
struct MessageSpec {
    int ledType = -1;                 // -1: the document's own
    bool useMiddle = false;
    std::optional<uint32_t> ledColor;  // 0x00BBGGRR
    QString font;                     // an installed family; empty for the glyph files
    bool settingsGlyphs = true;       // without a font: the document's glyph source, not the glyph files
    bool scalePictures = true;        // pictures scaled to the LEDs, else cut
    std::vector<MessageRow> rows;
    QString pictureFolder;            // where relative picture paths start; empty: the working directory
};

/// What went wrong while composing, by kind (the command line gives each its status).
enum class ComposeError { None, BadPicture, RowFull, NoFont, NoGlyph };

struct ComposeOutcome {
    ComposeError error = ComposeError::None;
    QStringList messages;  // warnings and the error, a line each, without the program's name
};

/// One piece of a row's text: a character, a symbol by name, a picture file, or the
/// name a dump writes for a picture whose LEDs the row's glyphs hold.
struct TextPiece {
    enum class Kind { Character, Symbol, Picture, PictureInGlyphs };
    Kind kind = Kind::Character;
    char32_t character = 0;  // a character's code point, a symbol's code
    QString name;            // a symbol's name or a picture's path
};
/// The pieces of a text in order for an LED type; `error` names a ':' that opens a
/// picture or symbol never closed.
struct TextPieces {
    std::vector<TextPiece> pieces;
    QString error;
};
TextPieces splitText(const QString &text, int ledType);

/// A character as a message names it: "x" (U+0078), or U+0009 for one not printable.
QString namedCharacter(char32_t character);

using PictureReader = std::function<QImage(const QString &path, PictureReadError &error)>;

/// Types the message into the document (its LED type, font, middle option and colour
/// first). `strict` makes a character without a glyph an error. Pictures are read
/// with `readPicture` (by default readPicture()).
ComposeOutcome composeMessage(const MessageSpec &message, MessageDocument &document, bool strict = false,
                              const PictureReader &readPicture = {});

/// Records as a text writes them: colons doubled, symbols by name, a run of picture
/// columns :picture:; `plain` as rowText.
QString textOfRecords(const std::vector<ChrRecord> &records, int ledType, bool plain = false);

/// A row's characters as a text writes them: colons doubled, symbols by name, a run of
/// picture columns :picture:. `plain` escapes '"' and '\' and writes a character that
/// is not printable as \U+XXXX.
QString rowText(const MessageDocument &document, int row, bool plain);

/// A row of the document as a message row: its text, and its glyphs when typing the
/// text with the glyph files would not give the same LEDs (pictures, drawn pixels,
/// an installed font's glyphs).
MessageRow messageRowOf(const MessageDocument &document, int row);
/// The first `count` rows as messageRowOf gives each, their texts typed together.
std::vector<MessageRow> messageRowsOf(const MessageDocument &document, int count);

} // namespace tessivo
