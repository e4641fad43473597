// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/MessageCompose.h"

#include "document/MessageDocument.h"
#include "glyphs/FontList.h"
#include "glyphs/GlyphFiles.h"
#include "glyphs/Symbols.h"
#include "rows/RowModel.h"

#include <QDir>
#include <QScopeGuard>

#include <algorithm>
#include <cstring>

namespace tessivo {

namespace {

/// The name a dump writes for picture columns, whose LEDs only the row's glyphs hold.
const QString kPictureName = QStringLiteral("picture");

// Takes `count` code points starting at `from`; QList<uint> and char32_t have the same size, so
// the list's storage can be read as UCS-4 directly.
QString fromCodePoints(const QList<uint> &characters, qsizetype from, qsizetype count)
{
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData() + from), count);
}

/// Whether typing the character gives a glyph of its own: a character of the basic
/// plane that is not a control code, and that the source holds.
bool hasGlyph(char32_t c, const GlyphSource &source, const LedTypeInfo &type)
{
    // Refuses C0 and C1 controls, DEL, anything past the basic plane and surrogate halves, because
    // glyph lookup takes a uint16_t: U+1F600 is refused before the cast could cut it to 0xF600.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c > 0xFFFF || QChar::isSurrogate(c))
        return false;
    return GlyphExists(source, uint16_t(c), type);
}

} // namespace

// Works on code points, not UTF-16 units, so a character outside the basic plane stays one piece.
// "a::b" gives a, colon, b; "x:NAME:y" gives x, a token NAME, y; "a:b" stops with an error quoting
// ":b".
TextPieces splitText(const QString &text, int ledType)
{
    TextPieces split;
    const QList<uint> characters = text.toUcs4();
    const QStringList &symbols = allSymbolNames();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (c != U':') {
            split.pieces.push_back({TextPiece::Kind::Character, c, {}});
            continue;
        }
        // A colon followed at once by another is a literal colon, so the name between two colons
        // is never empty.
        if (i + 1 < characters.size() && characters[i + 1] == U':') {
            split.pieces.push_back({TextPiece::Kind::Character, U':', {}});  // "::" is a colon
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < characters.size() && characters[end] != U':')
            ++end;
        // The pieces found so far are returned with the error, and composeMessage fails the whole
        // row on any error.
        if (end >= characters.size()) {
            split.error = QStringLiteral("\"%1\" has no closing colon: a picture is :PATH:, a symbol :NAME:, "
                                         "a colon ::")
                              .arg(fromCodePoints(characters, i, characters.size() - i));
            return split;
        }
        // Symbol names match without case; a symbol that has no code for this LED type is stored
        // as 0, and composeMessage treats 0 as having no glyph.
        const QString name = fromCodePoints(characters, i + 1, end - i - 1);
        // A symbol's name wins over a file of that name (./heart is the file).
        if (symbols.contains(name, Qt::CaseInsensitive))
            split.pieces.push_back({TextPiece::Kind::Symbol, symbolCode(name, ledType).value_or(0), name});
        else if (name == kPictureName)
            split.pieces.push_back({TextPiece::Kind::PictureInGlyphs, 0, name});
        else
            split.pieces.push_back({TextPiece::Kind::Picture, 0, name});
        // The loop's ++i then steps past the closing colon.
        i = end;
    }
    return split;
}

// 'A' gives "\"A\" (U+0041)" and 0x07 gives "U+0007"; toUpper only changes the hex digits, as in
// "U+00E9".
QString namedCharacter(char32_t character)
{
    const QString code = QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    const QString text = QString::fromUcs4(&character, 1);
    const bool printable = character >= 0x20 && character <= 0x10FFFF && !QChar::isSurrogate(character) &&
                           QChar::isPrint(character);
    return printable ? QStringLiteral("\"%1\" (%2)").arg(text, code) : code;
}

// Settings are applied first, in this order: LED type, glyph source, middle option, colour. Then
// up to kRows rows are filled. The first error returns at once, and rows already filled stay in
// the document.
ComposeOutcome composeMessage(const MessageSpec &message, MessageDocument &document, bool strict,
                              const PictureReader &readPictureFile)
{
    ComposeOutcome outcome;
    // Records the error and its line, and returns a copy of the outcome so each failure is a
    // single return statement.
    const auto fail = [&outcome](ComposeError error, const QString &text) {
        outcome.error = error;
        outcome.messages << text;
        return outcome;
    };
    if (message.ledType >= 0)
        document.ChangeLedType(message.ledType, true);
    // An unknown family fails before any row is touched, but the LED type is already changed by
    // then.
    if (!message.font.isEmpty()) {
        const std::optional<QString> family = installedFamily(message.font);
        if (!family)
            return fail(ComposeError::NoFont,
                        QStringLiteral("font \"%1\": no installed font family of that name (fc-list : family lists "
                                       "them)")
                            .arg(message.font));
        document.setGlyphSource({false, *family});
    } else if (!message.settingsGlyphs) {
        document.setGlyphSource({true, document.glyphSource().face});
    }
    document.setUseMiddle(message.useMiddle);
    if (message.ledColor)
        document.setLedColor(*message.ledColor);
    // A copy taken after the changes above, so every row is checked against the same source.
    const GlyphSource source = document.glyphSource();
    const QDir pictures(message.pictureFolder.isEmpty() ? QDir::currentPath() : message.pictureFolder);

    for (size_t k = 0; k < message.rows.size() && k < size_t(MessageDocument::kRows); ++k) {
        const MessageRow &composed = message.rows[k];
        const int r = int(k);
        document.EnableRow(r, composed.enabled);
        document.setEffects(r, composed.effects);
        RowModel &row = document.row(r);
        // What the program types is never undone: the row records no step for it.
        row.setKeepsHistory(false);
        const auto keepHistoryAgain = qScopeGuard([&row] { row.setKeepsHistory(true); });
        // Given glyphs are stored as they are and the row's text is ignored; fewer records stored
        // than given means the row ran out of room.
        if (composed.glyphs) {
            row.InsertRecords(composed.glyphs->data(), int(composed.glyphs->size()));
            if (row.n() != int(composed.glyphs->size()))
                return fail(ComposeError::RowFull,
                            QStringLiteral("row %1: its glyphs do not fit: a row holds %2 columns and %3 characters")
                                .arg(r + 1)
                                .arg(row.rowWidth())
                                .arg(kMaxRowChars));
            continue;
        }
        const LedTypeInfo &type = row.typeInfo();
        const QString where = source.userFont ? QStringLiteral("in the glyph files at %1 LEDs").arg(type.ledCount)
                                              : QStringLiteral("in the font %1").arg(source.face);
        const TextPieces split = splitText(composed.text, type.id);
        if (!split.error.isEmpty())
            return fail(ComposeError::BadPicture, QStringLiteral("row %1: %2").arg(r + 1).arg(split.error));
        QStringList leftOut;
        // Counts pieces, not characters, so a symbol or a picture counts as one: in "a:NAME:b" the
        // b is character 3.
        int position = 0;  // the piece's place in the text as the user counts it
        for (const TextPiece &piece : split.pieces) {
            ++position;
            if (piece.kind == TextPiece::Kind::PictureInGlyphs)
                return fail(ComposeError::BadPicture,
                            QStringLiteral("row %1: :picture: stands for picture columns the row's glyphs hold; a "
                                           "picture from a file is :PATH: (./picture for a file of that name)")
                                .arg(r + 1));
            if (piece.kind == TextPiece::Kind::Picture) {
                PictureReadError error = PictureReadError::None;
                // A relative name resolves inside the picture folder (the current directory by
                // default); QDir::filePath returns an absolute path unchanged.
                const QString path = pictures.filePath(piece.name);
                // A supplied reader replaces readPicture; typeTexts passes one that always fails.
                const QImage picture = readPictureFile ? readPictureFile(path, error) : readPicture(path, error);
                if (picture.isNull())
                    return fail(ComposeError::BadPicture,
                                QStringLiteral("row %1: %2: %3").arg(r + 1).arg(piece.name, pictureReadErrorText(error)));
                if (row.InsertPicture(picture, message.scalePictures) != 0)
                    return fail(ComposeError::RowFull,
                                QStringLiteral("row %1: the picture %2 does not fit: a row holds %3 columns and %4 "
                                               "characters")
                                    .arg(r + 1)
                                    .arg(piece.name)
                                    .arg(row.rowWidth())
                                    .arg(kMaxRowChars));
                continue;
            }
            const bool symbol = piece.kind == TextPiece::Kind::Symbol;
            ChrRecord found;
            // A symbol is looked up in the row's own glyphs by its code; a plain character is
            // looked up in the source for this LED type.
            const bool glyph = symbol ? piece.character != 0 && row.GlyphFor(uint16_t(piece.character), found)
                                      : hasGlyph(piece.character, source, type);
            // How a message names the character, made only when one does.
            const auto named = [&piece, symbol] {
                return symbol ? QStringLiteral(":%1:").arg(piece.name) : namedCharacter(piece.character);
            };
            if (!glyph) {
                // With strict off a missing glyph is not an error: it is collected, and the row
                // ends with a single note that lists them all.
                if (strict)
                    return fail(ComposeError::NoGlyph,
                                QStringLiteral("row %1: no glyph %2 for %3 (strict)").arg(r + 1).arg(where, named()));
                leftOut << named();
                continue;
            }
            const int before = row.n();
            row.TypeChar(uint16_t(piece.character));
            // TypeChar adds nothing when the row has no room left, so an unchanged count means the
            // row is full.
            if (row.n() == before)
                return fail(ComposeError::RowFull,
                            QStringLiteral("row %1: does not fit from %2, character %3 of its text: a row holds %4 "
                                           "columns and %5 characters")
                                .arg(r + 1)
                                .arg(named())
                                .arg(position)
                                .arg(row.rowWidth())
                                .arg(kMaxRowChars));
        }
        if (!leftOut.isEmpty())
            outcome.messages << QStringLiteral("row %1: no glyph %2 for %3; left out")
                                    .arg(r + 1)
                                    .arg(where, leftOut.join(QStringLiteral(", ")));
    }
    return outcome;
}

namespace {

/// A character of a row as a text writes it.
QString textOf(char16_t code, int ledType, bool plain)
{
    // A colon is doubled first, so splitText reads it back as a colon and never as the start of a
    // name.
    if (code == u':')
        return QStringLiteral("::");
    if (const QString symbol = symbolName(code, ledType); !symbol.isEmpty())
        return QStringLiteral(":%1:").arg(symbol);
    const QChar c(code);
    if (!plain)
        return QString(c);
    // Only the plain form escapes: a quote or backslash gets a backslash, and a non-printable code
    // is written as \U+ and four hex digits, as 0x0007 gives "\U+0007".
    if (code == u'"' || code == u'\\')
        return QStringLiteral("\\") + c;
    if (c.isPrint() && !c.isSurrogate())
        return QString(c);
    return QStringLiteral("\\U+") + QString::number(code, 16).toUpper().rightJustified(4, u'0');
}

/// The text of `count` characters, `codeAt(i)` the code of each.
template <class CodeAt>
QString textOfCodes(int count, CodeAt codeAt, int ledType, bool plain)
{
    // A run of picture columns becomes a single ":picture:" token: the codes A, picture, picture,
    // B give "A:picture:B", and two runs split by a character give two tokens.
    QString text;
    bool inPicture = false;
    for (int i = 0; i < count; ++i) {
        const uint16_t code = codeAt(i);
        const bool picture = code == kPictureCode;
        if (picture && !inPicture)
            text += QStringLiteral(":") + kPictureName + QStringLiteral(":");
        inPicture = picture;
        if (!picture)
            text += textOf(code, ledType, plain);
    }
    return text;
}

} // namespace

QString textOfRecords(const std::vector<ChrRecord> &records, int ledType, bool plain)
{
    return textOfCodes(int(records.size()), [&records](int i) { return records[size_t(i)].code; }, ledType, plain);
}

QString rowText(const MessageDocument &document, int row, bool plain)
{
    // The codes alone: the row's pixels are not read.
    const RowModel &model = document.row(row);
    // Only entry codes are read; a row's picture LEDs show up only as the :picture: token.
    return textOfCodes(model.n(), [&model](int i) { return model.entry(i).code; }, model.ledType(), plain);
}

namespace {

/// A row written back as text, effects and whether it is played; no glyphs yet.
MessageRow rowInWords(const MessageDocument &document, int row)
{
    MessageRow out;
    out.text = rowText(document, row, false);
    out.effects = document.effects(row);
    out.enabled = document.isRowEnabled(row);
    return out;
}

/// Types rows' texts with the glyph files into a document of their own, one row each.
ComposeOutcome typeTexts(int ledType, const std::vector<MessageRow> &rows, MessageDocument &typed)
{
    // Typing is strict, and each row is built with no glyphs, so it is typed from its text. Any
    // picture path fails, because the reader always reports Missing, and :picture: fails as
    // PictureInGlyphs.
    MessageSpec spec;
    spec.ledType = ledType;
    for (const MessageRow &row : rows)
        spec.rows.push_back({row.text, {}, true, std::nullopt});
    return composeMessage(spec, typed, true, [](const QString &, PictureReadError &error) {
        error = PictureReadError::Missing;
        return QImage();
    });
}

/// Whether a typed row holds the same LEDs as the row; the row's glyphs when not.
void keepGlyphsUnlessTyped(const RowModel &model, const RowModel &again, bool typed, MessageRow &out)
{
    // The records are kept unless typing succeeded and gave the same records, so a row with
    // pictures or its own glyphs keeps them.
    if (!typed || !model.sameRecords(again))
        out.glyphs = model.ExtractRecords(model.n(), 0);
}

} // namespace

MessageRow messageRowOf(const MessageDocument &document, int row)
{
    MessageRow out = rowInWords(document, row);
    const RowModel &model = document.row(row);
    // An empty row is its empty text.
    if (model.n() == 0)
        return out;
    // The text alone is enough when typing it with the glyph files gives the same LEDs.
    MessageDocument typed(document.ledTypes());
    const ComposeOutcome outcome = typeTexts(model.ledType(), {out}, typed);
    keepGlyphsUnlessTyped(model, typed.row(0), outcome.error == ComposeError::None, out);
    return out;
}

std::vector<MessageRow> messageRowsOf(const MessageDocument &document, int count)
{
    // Clamped to the range 0 to kRows, so a negative count gives no rows.
    count = std::clamp(count, 0, int(MessageDocument::kRows));
    std::vector<MessageRow> rows;
    for (int k = 0; k < count; ++k)
        rows.push_back(rowInWords(document, k));
    // Every row's text typed at once, each into its own row of one document; a text
    // that does not type stops the others, and then each row is typed alone.
    MessageDocument typed(document.ledTypes());
    // All rows are typed with row 0's LED type. One row that fails stops composeMessage for the
    // others, so the whole set is redone one row at a time.
    if (typeTexts(document.row(0).ledType(), rows, typed).error != ComposeError::None) {
        for (int k = 0; k < count; ++k)
            rows[size_t(k)] = messageRowOf(document, k);
        return rows;
    }
    for (int k = 0; k < count; ++k) {
        const RowModel &model = document.row(k);
        // The batch succeeded, so each non-empty row is compared with its own typed row at the
        // same index.
        if (model.n() != 0)
            keepGlyphsUnlessTyped(model, typed.row(k), true, rows[size_t(k)]);
    }
    return rows;
}

} // namespace tessivo
