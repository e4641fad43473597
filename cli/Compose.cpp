// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Compose.h"

#include "document/MessageDocument.h"
#include "glyphs/FontList.h"
#include "glyphs/GlyphFiles.h"
#include "rows/PictureRecords.h"
#include "rows/RowModel.h"

#include <QTextStream>

#include <cstdio>
#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tessivo {

TextPieces splitText(const QString &text)
{
    TextPieces split;
    const QList<uint> characters = text.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (c != U':') {
            split.pieces.push_back({c, {}});
            continue;
        }
        if (i + 1 < characters.size() && characters[i + 1] == U':') {
            split.pieces.push_back({U':', {}});  // "::" is a colon
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < characters.size() && characters[end] != U':')
            ++end;
        if (end >= characters.size()) {
            split.error = QStringLiteral("\"%1\" has no closing colon: a picture is :PATH:, a colon ::")
                              .arg(QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData() + i),
                                                     characters.size() - i));
            return split;
        }
        split.pieces.push_back({0, QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData() + i + 1),
                                                     end - i - 1)});
        i = end;
    }
    return split;
}

QString namedCharacter(char32_t character)
{
    const QString code = QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    const QString text = QString::fromUcs4(&character, 1);
    const bool printable = character >= 0x20 && character <= 0x10FFFF && !QChar::isSurrogate(character) &&
                           QChar::isPrint(character);
    return printable ? QStringLiteral("\"%1\" (%2)").arg(text, code) : code;
}

namespace {

/// The image plugins' own libraries (libpng) write their complaints straight to standard
/// error, past Qt's message handler; while a picture is read it goes nowhere, so that a
/// script's standard error carries only the program's lines. TESSIVO_DEBUG=1 lets it be.
class StandardErrorMuted {
public:
    StandardErrorMuted()
    {
#if defined(Q_OS_UNIX)
        if (qEnvironmentVariableIntValue("TESSIVO_DEBUG") != 0)
            return;
        std::fflush(stderr);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0)
            return;
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ >= 0)
            ::dup2(nowhere, STDERR_FILENO);
        ::close(nowhere);
#endif
    }
    ~StandardErrorMuted()
    {
#if defined(Q_OS_UNIX)
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
#endif
    }
    StandardErrorMuted(const StandardErrorMuted &) = delete;
    StandardErrorMuted &operator=(const StandardErrorMuted &) = delete;

private:
    int saved_ = -1;
};

QImage readPictureQuietly(const QString &path, PictureReadError &error)
{
    const StandardErrorMuted muted;
    return readPicture(path, error);
}

/// Whether typing the character gives a glyph of its own: a character of the basic
/// plane that is not a control code, and that the source holds.
bool hasGlyph(char32_t c, const GlyphSource &source, const LedTypeInfo &type)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c > 0xFFFF || QChar::isSurrogate(c))
        return false;
    return GlyphExists(source, uint16_t(c), type);
}

} // namespace

int ComposeMessage(const CommandLine &line, MessageDocument &document, QTextStream &messages)
{
    const auto say = [&messages](const QString &text) {
        messages << QStringLiteral("tessivo: ") << text << '\n';
        messages.flush();
    };
    if (line.ledType >= 0)
        document.ChangeLedType(line.ledType, true);
    if (!line.font.isEmpty()) {
        const std::optional<QString> family = installedFamily(line.font);
        if (!family) {
            say(QStringLiteral("--font \"%1\": no installed font family of that name (fc-list : family lists them)")
                    .arg(line.font));
            return cli::kNoFont;
        }
        document.setGlyphSource({false, *family});
    }
    document.setUseMiddle(line.useMiddle);
    const GlyphSource source = document.glyphSource();

    for (size_t k = 0; k < line.rows.size(); ++k) {
        const ComposedRow &composed = line.rows[k];
        const int r = int(k);
        document.EnableRow(r, true);
        document.setEffects(r, composed.effects);
        RowModel &row = document.row(r);
        const LedTypeInfo &type = row.typeInfo();
        const QString where = source.userFont ? QStringLiteral("in the glyph files at %1 LEDs").arg(type.ledCount)
                                              : QStringLiteral("in the font %1").arg(source.face);
        const TextPieces split = splitText(composed.text);
        if (!split.error.isEmpty()) {
            say(QStringLiteral("row %1: %2").arg(r + 1).arg(split.error));
            return cli::kBadPicture;
        }
        QStringList leftOut;
        int position = 0;  // the character's place in the text as the user counts it
        for (const TextPiece &piece : split.pieces) {
            ++position;
            if (piece.character == 0) {
                PictureReadError error = PictureReadError::None;
                const QImage picture = readPictureQuietly(piece.picture, error);
                if (picture.isNull()) {
                    say(QStringLiteral("row %1: %2: %3").arg(r + 1).arg(piece.picture, pictureReadErrorText(error)));
                    return cli::kBadPicture;
                }
                if (row.InsertPicture(picture, line.scalePictures) != 0) {
                    say(QStringLiteral("row %1: the picture %2 does not fit: a row holds %3 columns and %4 characters")
                            .arg(r + 1)
                            .arg(piece.picture)
                            .arg(row.rowWidth())
                            .arg(kMaxRowChars));
                    return cli::kRowFull;
                }
                continue;
            }
            if (!hasGlyph(piece.character, source, type)) {
                if (line.strict) {
                    say(QStringLiteral("row %1: no glyph %2 for %3 (--strict)")
                            .arg(r + 1)
                            .arg(where, namedCharacter(piece.character)));
                    return cli::kRowFull;
                }
                leftOut << namedCharacter(piece.character);
                continue;
            }
            const int before = row.n();
            row.TypeChar(uint16_t(piece.character));
            if (row.n() == before) {
                say(QStringLiteral("row %1: does not fit from %2, character %3 of its text: a row holds %4 "
                                   "columns and %5 characters")
                        .arg(r + 1)
                        .arg(namedCharacter(piece.character))
                        .arg(position)
                        .arg(row.rowWidth())
                        .arg(kMaxRowChars));
                return cli::kRowFull;
            }
        }
        if (!leftOut.isEmpty())
            say(QStringLiteral("row %1: no glyph %2 for %3; left out")
                    .arg(r + 1)
                    .arg(where, leftOut.join(QStringLiteral(", "))));
    }
    return cli::kOk;
}

} // namespace tessivo
