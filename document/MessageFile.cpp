// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/MessageFile.h"

#include "document/EffectNames.h"
#include "document/LedColours.h"
#include "document/MessageDocument.h"
#include "rows/Columns.h"
#include "rows/LedType.h"
#include "rows/RowModel.h"
#include "io/RegularFile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>
#include <limits>

namespace tessivo {

namespace {

// The order matches the effect kinds 0, 1 and 2 that effectByName takes and that the row loop maps
// to opening, middle and closing.
const char *const kKinds[] = {"opening", "middle", "closing"};

/// A JSON number that is a whole number from `lowest` to `highest`; nothing for any other
/// (a fraction, or a number no int can hold, is never cast).
std::optional<int> wholeNumber(double number, int lowest, int highest)
{
    // The test is negated so that NaN, which fails every comparison, is rejected too. The range is
    // checked before the cast, so the cast never overflows. For example, 7.0 gives 7, 3.5 gives
    // nothing, and 1e10 gives nothing for int bounds.
    if (!(number >= lowest && number <= highest) || number != std::floor(number))
        return std::nullopt;
    return int(number);
}

/// An effect by number or English name; nothing for none of the list.
std::optional<int> effectOf(const QJsonValue &value, int kind)
{
    if (value.isDouble()) {
        // Any whole number is looked up: one beyond the list is named as such.
        const std::optional<int> number = wholeNumber(value.toDouble(), std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max());
        // A number is turned into its decimal text and looked up by name, so 2 and "2" go the same
        // way.
        return number ? effectByName(QString::number(*number), kind) : std::nullopt;
    }
    return value.isString() ? effectByName(value.toString(), kind) : std::nullopt;
}

/// Where a byte offset of the text lies, as an editor counts: "line 3, column 7".
QString placeOf(const QByteArray &bytes, int offset)
{
    const QByteArray before = bytes.left(std::clamp<qsizetype>(offset, 0, bytes.size()));
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    return QStringLiteral("line %1, column %2")
        .arg(before.count('\n') + 1)
        .arg(QString::fromUtf8(before.mid(lineStart)).size() + 1);
}

QString jsonString(const QString &text)
{
    // Qt's JSON writer does the escaping. A one-element array writes as ["..."], and cutting off
    // the first and last bytes leaves the quoted, escaped string. For example, a"b becomes
    // ["a\"b"], then "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The Reader keeps only the first error, and later failures leave it as it is. fail always answers
// false, so a check can both record the error and return in one statement.
struct Reader {
    MessageFileRead read;
    bool fail(MessageFileError error, const QString &text)
    {
        if (read.error == MessageFileError::None) {
            read.error = error;
            read.errorText = text;
        }
        return false;
    }
    /// Fields a part may have; any other is named, never passed over.
    bool onlyKnown(const QJsonObject &object, const QStringList &known, const QString &where)
    {
        // Reading stops at the first unknown key, which the error names together with the fields a
        // part may have.
        for (const QString &key : object.keys())
            if (!known.contains(key))
                return fail(MessageFileError::Damaged, QStringLiteral("%1\"%2\": no such field (%1the fields are %3)")
                                                           .arg(where, key, known.join(QStringLiteral(", "))));
        return true;
    }
};

/// A glyph written as rows of '#' and '.' for a row of `ledCount` LEDs.
std::optional<ChrRecord> glyphOf(const QJsonValue &value, int ledCount, Reader &r, const QString &where)
{
    const QJsonObject object = value.toObject();
    // The comma expressions record the error, then return nothing from the optional-returning
    // function.
    if (!value.isObject() || !r.onlyKnown(object, {QStringLiteral("code"), QStringLiteral("leds")}, where))
        return r.fail(MessageFileError::Damaged, where + QStringLiteral("a glyph is {\"code\": N, \"leds\": [...]}")),
               std::nullopt;
    // A missing or non-number code reads as -1 and fails the range check.
    const std::optional<int> code = wholeNumber(object.value(QStringLiteral("code")).toDouble(-1), 0, 0xFFFF);
    if (!code)
        return r.fail(MessageFileError::Damaged, where + QStringLiteral("\"code\" is a character code, 0 to 65535")),
               std::nullopt;
    const QJsonArray lines = object.value(QStringLiteral("leds")).toArray();
    // A glyph must have exactly one line per LED of the message's type.
    if (lines.size() != ledCount)
        return r.fail(MessageFileError::Damaged,
                      where + QStringLiteral("\"leds\" holds %1 rows of LEDs, the message %2").arg(lines.size()).arg(ledCount)),
               std::nullopt;
    // The first line sets the width that every other line must match. The width must be at least 1
    // and must fit kColumnBytes at this LED count's bytes per column.
    const int width = int(lines.first().toString().size());
    if (width < 1 || width * bytesPerColumn(ledCount) > kColumnBytes)
        return r.fail(MessageFileError::Damaged,
                      where + QStringLiteral("a glyph is 1 to %1 columns wide").arg(kColumnBytes / bytesPerColumn(ledCount))),
               std::nullopt;
    MonoImage leds(width, ledCount);
    for (int y = 0; y < ledCount; ++y) {
        const QString line = lines[y].toString();
        // A non-string line reads as empty, so it fails the width test as well.
        if (!lines[y].isString() || line.size() != width)
            return r.fail(MessageFileError::Damaged,
                          where + QStringLiteral("every row of \"leds\" is %1 of '#' and '.'").arg(width)),
                   std::nullopt;
        for (int x = 0; x < width; ++x) {
            if (line[x] != u'#' && line[x] != u'.')
                return r.fail(MessageFileError::Damaged, where + QStringLiteral("\"leds\" holds only '#' and '.'")),
                       std::nullopt;
            leds.setPixel(x, y, line[x] == u'#');
        }
    }
    ChrRecord record = emptyRecord();
    record.code = uint16_t(*code);
    record.width = width;
    record.height = ledCount;
    // The byte count follows from the width: width times bytes per column. ExtractColumns then
    // packs the image's pixels into the record's columns.
    record.byteCount = uint8_t(width * bytesPerColumn(ledCount));
    ExtractColumns(leds, {0, 0, width, ledCount}, record.columns, record.byteCount);
    return record;
}

} // namespace

bool looksLikeMessageFile(const QByteArray &bytes)
{
    // Leading whitespace is skipped and only the first other byte decides. Empty or all-whitespace
    // input answers false.
    for (const char c : bytes) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        return c == '{';
    }
    return false;
}

bool isMessageFilePath(const QString &path)
{
    // The extension is matched without case, so "A.JSON" counts.
    return path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive);
}

MessageFileRead readMessageFileAt(const QString &path)
{
    // The read is capped at kLongestMessageFile, and cut reports a file that ran past the cap. An
    // empty reason means the bytes arrived whole.
    const FileBytes file = readRegularFile(path, kLongestMessageFile);
    const QString reason = file.status == ReadStatus::Missing ? QStringLiteral("no such file")
                           : file.status == ReadStatus::NotRegular
                               ? (QFileInfo(path).isDir() ? QStringLiteral("is a folder, not a message file")
                                                          : QStringLiteral("not a regular file (a pipe, socket or device)"))
                           : file.status == ReadStatus::Unreadable
                               ? QStringLiteral("cannot be read (permission denied or an I/O error)")
                           : file.cut ? QStringLiteral("longer than a message file can be") : QString();
    if (!reason.isEmpty()) {
        MessageFileRead read;
        read.error = MessageFileError::Unreadable;
        read.errorText = reason;
        return read;
    }
    // Relative picture paths start from the file's own folder.
    return readMessageFile(file.bytes, QFileInfo(path).absolutePath());
}

// The checks run in a fixed order, and the first failure ends reading. The message answered with
// an error may already hold the fields read before it, so callers test error first.
MessageFileRead readMessageFile(const QByteArray &bytes, const QString &folder)
{
    Reader r;
    MessageSpec &message = r.read.message;
    message.pictureFolder = folder;
    // A file's rows are typed with the glyph files unless it names a font, whatever
    // the reader's settings say: the same file gives the same LEDs everywhere.
    message.settingsGlyphs = false;
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError) {
        r.fail(MessageFileError::Damaged, placeOf(bytes, parse.offset) + QStringLiteral(": ") + parse.errorString());
        return r.read;
    }
    if (!document.isObject()) {
        r.fail(MessageFileError::Damaged, QStringLiteral("a message file is a JSON object"));
        return r.read;
    }
    const QJsonObject top = document.object();
    if (!r.onlyKnown(top, {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("ledType"),
                           QStringLiteral("middleEffects"), QStringLiteral("ledColor"), QStringLiteral("font"),
                           QStringLiteral("rows")},
                     QString()))
        return r.read;
    // "format" may be left out, but if it is present it must match exactly.
    if (top.contains(QStringLiteral("format")) && top.value(QStringLiteral("format")).toString() != QLatin1StringView(messagefile::kFormat)) {
        r.fail(MessageFileError::Damaged, QStringLiteral("\"format\" is \"%1\"").arg(QLatin1StringView(messagefile::kFormat)));
        return r.read;
    }
    const QJsonValue version = top.value(QStringLiteral("version"));
    // "version" is required and must match exactly. A newer number gets its own text so the user
    // knows why.
    if (!version.isDouble() || version.toDouble() != messagefile::kVersion) {
        r.fail(MessageFileError::Damaged,
               version.isDouble() && version.toDouble() > messagefile::kVersion
                   ? QStringLiteral("\"version\" %1 is newer than this Tessivo reads (%2)").arg(version.toDouble()).arg(messagefile::kVersion)
                   : QStringLiteral("\"version\": %1 is the version of this format").arg(messagefile::kVersion));
        return r.read;
    }
    if (top.contains(QStringLiteral("ledType"))) {
        // The file gives the LED count, 7, 11 or 16, and this maps it to the type. -2 marks any
        // other value, including a non-number, which reads as -1. An absent field leaves -1, the
        // document's own type.
        const double leds = top.value(QStringLiteral("ledType")).toDouble(-1);
        message.ledType = leds == 7 ? ledtype::k7 : leds == 11 ? ledtype::k11 : leds == 16 ? ledtype::k16 : -2;
        if (message.ledType == -2) {
            r.fail(MessageFileError::Damaged, QStringLiteral("\"ledType\": the displays have 7, 11 or 16 LEDs"));
            return r.read;
        }
    }
    if (top.contains(QStringLiteral("ledColor"))) {
        message.ledColor = ledColorByName(top.value(QStringLiteral("ledColor")).toString());
        if (!message.ledColor) {
            r.fail(MessageFileError::Damaged, QStringLiteral("\"ledColor\": the LEDs are red, green, blue or yellow"));
            return r.read;
        }
    }
    if (top.contains(QStringLiteral("font"))) {
        message.font = top.value(QStringLiteral("font")).toString();
        // A name that is only whitespace is rejected.
        if (message.font.trimmed().isEmpty()) {
            r.fail(MessageFileError::Damaged, QStringLiteral("\"font\": an installed family's name"));
            return r.read;
        }
    }
    // The field may be absent; useMiddle is then worked out from the rows at the end.
    const QJsonValue middle = top.value(QStringLiteral("middleEffects"));
    if (!middle.isUndefined() && !middle.isBool()) {
        r.fail(MessageFileError::Damaged, QStringLiteral("\"middleEffects\" is true or false"));
        return r.read;
    }
    const QJsonValue rows = top.value(QStringLiteral("rows"));
    if (!rows.isArray()) {
        r.fail(MessageFileError::Damaged, QStringLiteral("\"rows\": a list of the message's rows"));
        return r.read;
    }
    // More than kMessageRows rows gets its own error kind, TooManyRows.
    if (rows.toArray().size() > kMessageRows) {
        r.fail(MessageFileError::TooManyRows, QStringLiteral("a message holds at most 12 rows; \"rows\" has %1")
                                                  .arg(rows.toArray().size()));
        return r.read;
    }
    // Glyphs are checked against the file's type, or against the 16-LED type when the file names
    // none.
    const int ledCount = LedTypeTable()[message.ledType < 0 ? ledtype::k16 : message.ledType].ledCount;
    bool anyMiddle = false;
    bool disabledBefore = false;
    int k = 0;
    for (const QJsonValue &value : rows.toArray()) {
        ++k;
        // Rows are counted from 1 in messages.
        const QString where = QStringLiteral("row %1, ").arg(k);
        const QJsonObject row = value.toObject();
        if (!value.isObject()) {
            r.fail(MessageFileError::Damaged, where + QStringLiteral("a row is an object with its \"text\""));
            return r.read;
        }
        if (!r.onlyKnown(row, {QStringLiteral("text"), QStringLiteral("opening"), QStringLiteral("middle"),
                               QStringLiteral("closing"), QStringLiteral("enabled"), QStringLiteral("glyphs")},
                         where))
            return r.read;
        MessageRow &out = message.rows.emplace_back();
        const QJsonValue text = row.value(QStringLiteral("text"));
        if (!text.isUndefined() && !text.isString()) {
            r.fail(MessageFileError::Damaged, where + QStringLiteral("\"text\" is a string"));
            return r.read;
        }
        // A missing text reads as an empty string.
        out.text = text.toString();
        for (int kind = 0; kind < 3; ++kind) {
            const QString field = QLatin1StringView(kKinds[kind]);
            if (!row.contains(field))
                continue;
            const std::optional<int> found = effectOf(row.value(field), kind);
            if (!found) {
                r.fail(MessageFileError::BadEffect,
                       where + QStringLiteral("\"%1\": no such effect (tessivo --effects lists them)").arg(field));
                return r.read;
            }
            (kind == 0 ? out.effects.opening : kind == 1 ? out.effects.middle : out.effects.closing) = *found;
            anyMiddle = anyMiddle || kind == 1;
        }
        const QJsonValue enabled = row.value(QStringLiteral("enabled"));
        if (!enabled.isUndefined() && !enabled.isBool()) {
            r.fail(MessageFileError::Damaged, where + QStringLiteral("\"enabled\" is true or false"));
            return r.read;
        }
        // A row is played unless it says otherwise.
        out.enabled = enabled.toBool(true);
        // A project keeps the rows up to the first that is not played.
        if (out.enabled && disabledBefore) {
            r.fail(MessageFileError::Damaged, where + QStringLiteral("a row that is played follows one that is not; "
                                                                     "the rows not played come last"));
            return r.read;
        }
        disabledBefore = disabledBefore || !out.enabled;
        if (row.contains(QStringLiteral("glyphs"))) {
            const QJsonValue glyphs = row.value(QStringLiteral("glyphs"));
            if (!glyphs.isArray()) {
                r.fail(MessageFileError::Damaged, where + QStringLiteral("\"glyphs\" is a list of glyphs"));
                return r.read;
            }
            std::vector<ChrRecord> records;
            int g = 0;
            for (const QJsonValue &glyph : glyphs.toArray()) {
                const std::optional<ChrRecord> record =
                    glyphOf(glyph, ledCount, r, where + QStringLiteral("glyph %1: ").arg(++g));
                if (!record)
                    return r.read;
                records.push_back(*record);
            }
            // The text says what the glyphs read as; one that says otherwise was edited
            // without them, and would be lost.
            const QString reads = textOfRecords(records, message.ledType < 0 ? ledtype::k16 : message.ledType);
            if (text.isString() && out.text != reads) {
                r.fail(MessageFileError::Damaged,
                       where + QStringLiteral("\"text\" reads \"%1\" but its \"glyphs\" read \"%2\"; edit the text of "
                                              "a row without glyphs")
                                   .arg(out.text, reads));
                return r.read;
            }
            out.text = reads;
            out.glyphs = std::move(records);
        }
    }
    // A middle effect under "middleEffects": false is an error. Without the field, the option is
    // on exactly when some row names a middle effect.
    if (middle.isBool() && !middle.toBool() && anyMiddle) {
        r.fail(MessageFileError::Damaged,
               QStringLiteral("a row has a \"middle\" effect but \"middleEffects\" is false"));
        return r.read;
    }
    message.useMiddle = middle.isBool() ? middle.toBool() : anyMiddle;
    return r.read;
}

QByteArray messageFileOf(const MessageDocument &document)
{
    // The file is written by hand so the field order and layout stay fixed, and strings are
    // escaped through jsonString. "ledType" is written as the LED count, which reading maps back
    // to the type.
    const QStringList openings = effectNames(0), middles = effectNames(1), closings = effectNames(2);
    const bool middle = document.useMiddle();
    QString out = QStringLiteral("{\n  \"format\": \"%1\",\n  \"version\": %2,\n  \"ledType\": %3,\n"
                                 "  \"middleEffects\": %4,\n")
                      .arg(QLatin1StringView(messagefile::kFormat))
                      .arg(messagefile::kVersion)
                      .arg(document.ledTypeInfo().ledCount)
                      .arg(middle ? QStringLiteral("true") : QStringLiteral("false"));
    // The colour is written only when it has a name.
    if (const QString colour = ledColorName(document.ledColor()); !colour.isEmpty())
        out += QStringLiteral("  \"ledColor\": \"%1\",\n").arg(colour);
    out += QStringLiteral("  \"rows\": [");
    // last counts the leading enabled rows.
    int last = 0;
    while (last < MessageDocument::kRows && document.isRowEnabled(last))
        ++last;
    // The rows that are played, and the first row that is not when reading would play
    // it: a message's first row is played unless it says otherwise, and composing a row
    // that holds characters opens the next one, as typing into it in the window does.
    const bool closeAfter = last == 0 || (last < MessageDocument::kRows && document.row(last - 1).n() > 0);
    const std::vector<MessageRow> rows = messageRowsOf(document, closeAfter ? last + 1 : last);
    for (int k = 0; k < int(rows.size()); ++k) {
        const MessageRow &row = rows[size_t(k)];
        out += k == 0 ? QStringLiteral("\n") : QStringLiteral(",\n");
        // The effect numbers index the name lists. setEffects keeps stored effects clamped to
        // those lists.
        out += QStringLiteral("    {\"text\": %1, \"opening\": %2").arg(jsonString(row.text), jsonString(openings[row.effects.opening]));
        // "middle" is written only with the option on, matching what reading requires.
        if (middle)
            out += QStringLiteral(", \"middle\": %1").arg(jsonString(middles[row.effects.middle]));
        out += QStringLiteral(", \"closing\": %1").arg(jsonString(closings[row.effects.closing]));
        if (row.glyphs) {
            out += QStringLiteral(", \"glyphs\": [");
            // Each glyph's columns are drawn into an image as tall as the row, and every pixel is
            // written as '#' or '.'.
            const int height = document.row(k).height();
            for (size_t g = 0; g < row.glyphs->size(); ++g) {
                const ChrRecord &record = (*row.glyphs)[g];
                MonoImage leds(record.width, height);
                DrawColumns(leds, 0, 0, record.width, height, record.width, record.height, record.columns);
                out += g == 0 ? QStringLiteral("\n") : QStringLiteral(",\n");
                out += QStringLiteral("      {\"code\": %1, \"leds\": [").arg(record.code);
                for (int y = 0; y < height; ++y) {
                    QString line;
                    for (int x = 0; x < record.width; ++x)
                        line += leds.pixel(x, y) ? u'#' : u'.';
                    out += (y == 0 ? QStringLiteral("\"") : QStringLiteral(", \"")) + line + u'"';
                }
                out += QStringLiteral("]}");
            }
            out += QStringLiteral("\n    ]");
        }
        // Only the rows past the enabled prefix carry "enabled": false. The others leave it out,
        // since reading defaults it to true.
        if (k >= last)
            out += QStringLiteral(", \"enabled\": false");
        out += u'}';
    }
    out += QStringLiteral("\n  ]\n}\n");
    return out.toUtf8();
}

} // namespace tessivo
