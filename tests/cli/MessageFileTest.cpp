// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Message files, symbols by name, the preview in a terminal, and the window opening a
// message file: what a window makes comes back byte for byte, and what is wrong in a
// file is named where it is.

#include "cli/Compose.h"
#include "cli/Preview.h"
#include "document/MessageCompose.h"
#include "document/MessageFile.h"
#include "document/ProjectFile.h"
#include "glyphs/Symbols.h"
#include "rows/RowModel.h"
#include "support/DialogFixture.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTextStream>
#include <QUrl>

namespace tessivo::test {
namespace {

/// No picture is read from the disk: what the row's glyphs hold is enough.
QImage noPicture(const QString &, PictureReadError &error)
{
    // Every call answers Missing with a null image, so nothing composed with this reader depends
    // on which files happen to sit in the test folder.
    error = PictureReadError::Missing;
    return {};
}

/// A message file's text composed into a fresh document; the project it makes.
QByteArray projectOfMessageFile(const QByteArray &file, const QString &folder = QString())
{
    // The read must succeed and composing must too; EXPECT rather than ASSERT lets the helper
    // still return bytes, and a failed read then also fails the caller's comparison.
    const MessageFileRead read = readMessageFile(file, folder);
    EXPECT_EQ(read.error, MessageFileError::None) << read.errorText.toStdString();
    MessageDocument composed;
    // false is the mode in which a character without a glyph is named in the outcome's messages
    // and left out, as the :smiley: case below shows, rather than failing the compose.
    const ComposeOutcome outcome = composeMessage(read.message, composed, false, &noPicture);
    EXPECT_EQ(outcome.error, ComposeError::None) << outcome.messages.join('\n').toStdString();
    // The serialized project is what the tests compare, so two message files count as equal when
    // they compose to the same project bytes.
    return SerializeProject(composed);
}

// The dialog, document, answer, messages, path and type the tests use come from DialogFixture;
// ring adds pictures sized to an LED type's height.
class MessageFileTest : public DialogFixture {
protected:
    /// A picture as tall as the LEDs (no question about its height), a ring.
    QString ring(int height)
    {
        QImage picture(height, height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < height; ++x) {
                // dx and dy are doubled offsets from the centre, which keeps the centre
                // (height-1)/2 whole; at height 7 they run from -6 to 6, so pixel (3,0) gives r =
                // 36, the outer bound 6*6, and is black, while the centre (3,3) gives r = 0, below
                // the inner bound 3*3, and stays white.
                const int dx = 2 * x - height + 1, dy = 2 * y - height + 1, r = dx * dx + dy * dy;
                if (r <= (height - 1) * (height - 1) && r >= (height - 4) * (height - 4))
                    picture.setPixel(x, y, qRgb(0, 0, 0));
            }
        // The height is in the name, so each LED type gets its own picture file.
        const QString file = path(QStringLiteral("ring%1.png").arg(height));
        // The save is checked but the path is returned either way, since a helper returning a
        // value cannot ASSERT.
        EXPECT_TRUE(picture.save(file));
        return file;
    }
};

TEST_F(MessageFileTest, ComposingRecordsNoUndoStepsAndTheRowsKeepTheirHistoryAfter)
{
    const MessageFileRead read = readMessageFile(
        "{\"version\": 1, \"ledType\": 7, \"rows\": [{\"text\": \"Hello\"}, {\"text\": \"AB\"}]}", QString());
    ASSERT_EQ(read.error, MessageFileError::None) << read.errorText.toStdString();
    MessageDocument composed;
    ASSERT_EQ(composeMessage(read.message, composed, false, &noPicture).error, ComposeError::None);
    // "Hello" is five characters, so row 0 holds five entries.
    EXPECT_EQ(composed.row(0).n(), 5);
    // A depth of 0 on both rows means composing left nothing that a user's Undo could take back.
    EXPECT_EQ(composed.row(0).undoDepth(), 0);
    EXPECT_EQ(composed.row(1).undoDepth(), 0);
    // A user typing into the row afterwards can undo as ever.
    composed.row(1).TypeChar(u'C');
    // One typed character makes one undo step, and undoing it brings the row back to the two
    // characters of "AB".
    EXPECT_EQ(composed.row(1).undoDepth(), 1);
    EXPECT_TRUE(composed.row(1).Undo());
    EXPECT_EQ(composed.row(1).n(), 2);
}

TEST_F(MessageFileTest, RowsNotPlayedComeBackNotPlayed)
{
    // No row played; the last played row full, its next row empty, or none after it.
    const char *messages[] = {
        "{\"version\": 1, \"rows\": [{\"text\": \"AB\", \"enabled\": false}]}",
        "{\"version\": 1, \"rows\": [{\"text\": \"ok\"}, {\"enabled\": false}]}",
        "{\"version\": 1, \"rows\": [{\"text\": \"ok\"}, {\"text\": \"no\", \"enabled\": false}]}",
        "{\"version\": 1, \"rows\": [{\"text\": \"ok\"}, {}, {\"enabled\": false}]}",
        "{\"version\": 1, \"rows\": [{\"text\": \"ok\"}]}",
        "{\"version\": 1, \"rows\": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {\"text\": \"12\"}]}",
    };
    // Each message makes a round trip: compose, serialize, parse, apply to a fresh document, write
    // as a message file, then compose that file. The project bytes must match, so a row that is
    // not played has to survive both ApplyProject and messageFileOf.
    for (const char *message : messages) {
        const QByteArray project = projectOfMessageFile(message);
        const std::optional<Project> parsed = ParseProject(project);
        // An ASSERT inside the loop stops the whole test at the first project that cannot be
        // parsed.
        ASSERT_TRUE(parsed);
        MessageDocument document;
        document.ApplyProject(*parsed);
        const QByteArray written = messageFileOf(document);
        // On a mismatch, both the input message and the file written from it are printed.
        EXPECT_EQ(projectOfMessageFile(written), project) << message << "\n" << written.toStdString();
    }
}

TEST_F(MessageFileTest, WhatTheWindowMakesComesBackByteForByteAtEveryLedType)
{
    // The same window state is rebuilt at each of the three LED types, and OnClear starts each
    // pass from empty rows.
    for (const int ledType : {ledtype::k7, ledtype::k11, ledtype::k16}) {
        // The answer is set before OnClear so that any save question OnClear asks is answered No.
        answer = mb::kIdNo;
        dialog->OnClear();
        document.ChangeLedType(ledType, true);
        document.setUseMiddle(true);
        // The message file must name this colour "green", as checked below.
        document.setLedColor(0x0000FF00);
        const LedTypeInfo &info = document.row(0).typeInfo();
        // Texts with colons and quotes, a symbol, a picture, drawn pixels, and every
        // effect of every list across the rows.
        const char *texts[] = {"Tessivo", "a:b", "\"q\"", "x\\y", "12:30", "ok!", "end"};
        // The effects are k%7, k%4 and (6-k)%7, so across rows 0 to 6 the openings run 0 to 6, the
        // middles cycle 0 to 3 and the closings run 6 down to 0; row 5, for example, gets {5, 1,
        // 1}.
        for (int k = 0; k < 7; ++k) {
            // The texts hold a colon, quotes, a backslash and "12:30", so the writer's JSON
            // escaping and its colon doubling are both exercised.
            type(k, QString::fromUtf8(texts[k]));
            document.setEffects(k, {k % 7, k % 4, (6 - k) % 7});
        }
        // The first and last symbols of this LED type's list are typed after row 1's text "a:b".
        const std::vector<SymbolName> &symbols = symbolsOf(ledType);
        document.row(1).TypeChar(symbols.front().code);
        document.row(1).TypeChar(symbols.back().code);
        // The ring is exactly ledCount tall, so no height question is asked, and the call returns
        // ledCount.
        ASSERT_EQ(dialog->OnInsertPicture(2, ring(info.ledCount)), info.ledCount);
        // One drawn pixel makes row 3's LEDs differ from what its text would give.
        document.row(3).PutPixel(1, 0, true);
        // A row not played keeps its text and effects in the project.
        document.EnableRow(8, true);
        document.EnableRow(8, false);

        // The project is serialized before the message file is written, as the reference the file
        // must compose back to.
        const QByteArray project = SerializeProject(document);
        const QByteArray file = messageFileOf(document);
        const QString text = QString::fromUtf8(file);
        // A symbol is written by name between colons, not by its code.
        EXPECT_TRUE(text.contains(QStringLiteral(":%1:").arg(QLatin1StringView(symbols.front().name))))
            << text.toStdString();
        EXPECT_TRUE(text.contains("\"text\": \"a::b")) << "a colon doubled";
        EXPECT_TRUE(text.contains(":picture:"));
        EXPECT_TRUE(text.contains("\"ledColor\": \"green\""));
        // Only the rows whose LEDs the text alone would not give carry their glyphs.
        EXPECT_EQ(text.count("\"glyphs\""), 2) << text.toStdString();
        // The full check: the file composes back to exactly the window's project bytes, with the
        // LED count and the file printed on failure.
        EXPECT_EQ(projectOfMessageFile(file), project) << info.ledCount << " LEDs:\n" << text.toStdString();
    }
}

TEST_F(MessageFileTest, SymbolsByNameAndPicturesByPath)
{
    // A name stands for the same picture at each LED type, under that type's code.
    MessageSpec spec;
    spec.ledType = ledtype::k7;
    // The name is given in capitals; it is still found, and rowText writes it back in lower case.
    spec.rows.push_back({QStringLiteral(":HEART::note:"), {}, true, std::nullopt});
    MessageDocument seven;
    ASSERT_EQ(composeMessage(spec, seven, true, &noPicture).error, ComposeError::None);
    ASSERT_EQ(seven.row(0).n(), 2);
    // At 7 LEDs the two names map to codes 18 and 22; at 16 LEDs the same names map to 1 and 2.
    EXPECT_EQ(seven.row(0).entry(0).code, 18);
    EXPECT_EQ(seven.row(0).entry(1).code, 22);
    EXPECT_EQ(rowText(seven, 0, true), ":heart::note:");
    spec.ledType = ledtype::k16;
    MessageDocument sixteen;
    ASSERT_EQ(composeMessage(spec, sixteen, true, &noPicture).error, ComposeError::None);
    EXPECT_EQ(sixteen.row(0).entry(0).code, 1);
    EXPECT_EQ(sixteen.row(0).entry(1).code, 2);

    // A symbol the type has not is named, not quietly a file; with strict, an error.
    spec.rows[0].text = QStringLiteral("a:smiley:b");
    spec.ledType = ledtype::k7;
    MessageDocument left;
    const ComposeOutcome outcome = composeMessage(spec, left, false, &noPicture);
    EXPECT_EQ(outcome.error, ComposeError::None);
    EXPECT_EQ(outcome.messages, QStringList{"row 1: no glyph in the glyph files at 7 LEDs for :smiley:; left out"});
    // Only "a" and "b" remain.
    EXPECT_EQ(left.row(0).n(), 2);

    // A name wins over a file of that name; ./NAME is the file.
    QImage picture(4, 7, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(path("heart"), "PNG"));
    // Relative picture names resolve against pictureFolder.
    spec.pictureFolder = dir.path();
    spec.rows[0].text = QStringLiteral(":heart::./heart:");
    MessageDocument both;
    ASSERT_EQ(composeMessage(spec, both).error, ComposeError::None);
    ASSERT_EQ(both.row(0).n(), 2);
    // ":heart:" stays the symbol 18 even though a file named heart exists, while ":./heart:" takes
    // the file and becomes a picture entry.
    EXPECT_EQ(both.row(0).entry(0).code, 18);
    EXPECT_EQ(both.row(0).entry(1).code, kPictureCode);
    // A name that is neither is a picture that is not there.
    spec.rows[0].text = QStringLiteral(":hart:");
    MessageDocument typo;
    const ComposeOutcome missing = composeMessage(spec, typo);
    EXPECT_EQ(missing.error, ComposeError::BadPicture);
    EXPECT_TRUE(missing.messages.join("").contains("hart: no such file")) << missing.messages.join("").toStdString();
}

TEST_F(MessageFileTest, WhatIsWrongIsNamedWhereItIs)
{
    // Each case pairs a file's text with the error kind expected and a fragment the error text
    // must contain.
    struct Case {
        const char *file;
        MessageFileError error;
        const char *says;
    };
    // The cases run from JSON syntax (with line and column) through the top-level shape, version,
    // unknown fields, LED type and colour, rows, effects, order and count, to glyph codes and LED
    // strings. Numbers out of range, fractional, negative or beyond 32 bits must be refused for
    // effects and codes alike. The last case's glyph has code 65 ('A') under the text "B", so the
    // text and the glyphs disagree.
    const Case cases[] = {
        {"", MessageFileError::Damaged, "line 1, column 1"},
        {"{\"version\": 1,\n  \"rows\": [\n    {\"text\": \"a\",}\n]}", MessageFileError::Damaged, "line 3, column"},
        {"[1, 2]", MessageFileError::Damaged, "a message file is a JSON object"},
        {"{\"rows\": []}", MessageFileError::Damaged, "\"version\": 1 is the version"},
        {"{\"version\": 2, \"rows\": []}", MessageFileError::Damaged, "newer than this Tessivo reads"},
        {"{\"version\": 1, \"format\": \"x\", \"rows\": []}", MessageFileError::Damaged, "\"format\" is"},
        {"{\"version\": 1, \"colour\": 1, \"rows\": []}", MessageFileError::Damaged, "\"colour\": no such field"},
        {"{\"version\": 1, \"ledType\": 9, \"rows\": []}", MessageFileError::Damaged, "7, 11 or 16"},
        {"{\"version\": 1, \"ledType\": \"16\", \"rows\": []}", MessageFileError::Damaged, "7, 11 or 16"},
        {"{\"version\": 1, \"ledColor\": \"pink\", \"rows\": []}", MessageFileError::Damaged, "red, green"},
        {"{\"version\": 1, \"rows\": {}}", MessageFileError::Damaged, "\"rows\": a list"},
        {"{\"version\": 1, \"rows\": [\"a\"]}", MessageFileError::Damaged, "row 1, a row is an object"},
        {"{\"version\": 1, \"rows\": [{\"text\": 5}]}", MessageFileError::Damaged, "row 1, \"text\" is a string"},
        {"{\"version\": 1, \"rows\": [{}, {\"closing\": \"sideways\"}]}", MessageFileError::BadEffect,
         "row 2, \"closing\": no such effect"},
        {"{\"version\": 1, \"rows\": [{\"opening\": 7}]}", MessageFileError::BadEffect, "row 1, \"opening\""},
        {"{\"version\": 1, \"rows\": [{\"opening\": -1}]}", MessageFileError::BadEffect, "row 1, \"opening\""},
        {"{\"version\": 1, \"rows\": [{\"opening\": 1.5}]}", MessageFileError::BadEffect, "row 1, \"opening\""},
        {"{\"version\": 1, \"rows\": [{\"opening\": 1e300}]}", MessageFileError::BadEffect, "row 1, \"opening\""},
        {"{\"version\": 1, \"rows\": [{\"enabled\": \"no\"}]}", MessageFileError::Damaged, "\"enabled\" is true"},
        {"{\"version\": 1, \"rows\": [{\"enabled\": false}, {}]}", MessageFileError::Damaged, "not played come last"},
        {"{\"version\": 1, \"middleEffects\": false, \"rows\": [{\"middle\": 1}]}", MessageFileError::Damaged,
         "\"middleEffects\" is false"},
        {"{\"version\": 1, \"rows\": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}]}",
         MessageFileError::TooManyRows, "at most 12 rows; \"rows\" has 13"},
        {"{\"version\": 1, \"ledType\": 7, \"rows\": [{\"glyphs\": [{\"code\": 65, \"leds\": [\"#\"]}]}]}",
         MessageFileError::Damaged, "row 1, glyph 1: \"leds\" holds 1 rows of LEDs, the message 7"},
        {"{\"version\": 1, \"ledType\": 7, \"rows\": [{\"glyphs\": [{\"code\": -1, \"leds\": []}]}]}",
         MessageFileError::Damaged, "\"code\" is a character code"},
        {"{\"version\": 1, \"ledType\": 7, \"rows\": [{\"glyphs\": [{\"code\": 1e80, \"leds\": []}]}]}",
         MessageFileError::Damaged, "\"code\" is a character code"},
        {"{\"version\": 1, \"ledType\": 7, \"rows\": [{\"glyphs\": [{\"code\": -1e80, \"leds\": []}]}]}",
         MessageFileError::Damaged, "\"code\" is a character code"},
        {"{\"version\": 1, \"ledType\": 7, \"rows\": [{\"glyphs\": [{\"code\": 65535.5, \"leds\": []}]}]}",
         MessageFileError::Damaged, "\"code\" is a character code"},
        {"{\"version\": 1, \"ledType\": 7, \"rows\": [{\"glyphs\": [{\"code\": 65536, \"leds\": []}]}]}",
         MessageFileError::Damaged, "\"code\" is a character code"},
        {"{\"version\": 1, \"ledType\": 7, \"rows\": [{\"glyphs\": [{\"code\": 4294967361, \"leds\": []}]}]}",
         MessageFileError::Damaged, "\"code\" is a character code"},
        {"{\"version\": 1, \"rows\": [{\"closing\": -1e300}]}", MessageFileError::BadEffect, "row 1, \"closing\""},
        {"{\"version\": 1, \"rows\": [{\"closing\": 4294967297}]}", MessageFileError::BadEffect, "row 1, \"closing\""},
        {"{\"version\": 1, \"ledType\": 7, \"rows\": [{\"glyphs\": [{\"code\": 65, \"leds\": "
         "[\"#\", \"#\", \"#\", \"#\", \"#\", \"#\", \"x\"]}]}]}",
         MessageFileError::Damaged, "only '#' and '.'"},
        {"{\"version\": 1, \"ledType\": 7, \"rows\": [{\"glyphs\": [{\"code\": 65, \"leds\": "
         "[\"#\", \"#\", \"#\", \"#\", \"#\", \"#\", \"##\"]}]}]}",
         MessageFileError::Damaged, "every row of \"leds\" is 1 of"},
        {"{\"version\": 1, \"ledType\": 7, \"rows\": [{\"text\": \"B\", \"glyphs\": [{\"code\": 65, \"leds\": "
         "[\"#\", \"#\", \"#\", \"#\", \"#\", \"#\", \"#\"]}]}]}",
         MessageFileError::Damaged, "\"text\" reads \"B\" but its \"glyphs\" read \"A\""},
    };
    // Both the error kind and the fragment are checked, and the file's text is printed when either
    // fails.
    for (const Case &c : cases) {
        const MessageFileRead read = readMessageFile(QByteArray(c.file), QString());
        EXPECT_EQ(read.error, c.error) << c.file;
        EXPECT_TRUE(read.errorText.contains(QString::fromUtf8(c.says)))
            << c.file << "\n  says: " << read.errorText.toStdString();
    }
    // A glyph wider than a record holds.
    const QString wide = QString(200, u'#');
    QString lines;
    for (int y = 0; y < 7; ++y)
        lines += (y ? QStringLiteral(", \"") : QStringLiteral("\"")) + wide + u'"';
    const MessageFileRead tooWide = readMessageFile(
        QStringLiteral("{\"version\": 1, \"ledType\": 7, \"rows\": [{\"glyphs\": [{\"code\": 65, \"leds\": [%1]}]}]}")
            .arg(lines)
            .toUtf8(),
        QString());
    EXPECT_EQ(tooWide.error, MessageFileError::Damaged);
    EXPECT_TRUE(tooWide.errorText.contains("columns wide")) << tooWide.errorText.toStdString();
    // A short file, as a person writes it: effects by name in any case or by number,
    // middle effects from the rows that have one.
    const MessageFileRead brief = readMessageFile(
        "{\"version\": 1, \"rows\": [{\"text\": \"Hi\", \"opening\": \"ALL-display\", \"middle\": 2, \"closing\": 3}]}",
        QString());
    ASSERT_EQ(brief.error, MessageFileError::None) << brief.errorText.toStdString();
    EXPECT_TRUE(brief.message.useMiddle);
    // "ALL-display" reads as opening 6, and the middle and closing are taken as given.
    EXPECT_EQ(brief.message.rows.at(0).effects, (RowEffects{6, 2, 3}));
    EXPECT_EQ(brief.message.ledType, -1) << "the settings' LED type";
}

TEST_F(MessageFileTest, TheCommandLineReadsAFileAndStandardInputWithTheirStatuses)
{
    QString text;
    QTextStream messages(&text);
    MessageDocument composed;
    // A missing file gives kOpenError and one line prefixed with "tessivo: " and the path.
    EXPECT_EQ(OpenMessageArgument(path("none.json"), false, composed, messages), cli::kOpenError);
    // The QTextStream buffers, so it is flushed before text is read.
    messages.flush();
    EXPECT_EQ(text, "tessivo: " + path("none.json") + ": no such file\n");
    text.clear();
    // A folder is refused as well, with its own wording.
    EXPECT_EQ(OpenMessageArgument(dir.path(), false, composed, messages), cli::kOpenError);
    messages.flush();
    EXPECT_TRUE(text.contains("is a folder")) << text.toStdString();

    QByteArray bytes("{\"version\": 1, \"rows\": [{\"closing\": \"nope\"}]}");
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    text.clear();
    // "-" reads the device passed last in place of standard input, and its errors say "standard
    // input". An unknown closing effect gives kBadEffect and points to --effects.
    EXPECT_EQ(OpenMessageArgument(QStringLiteral("-"), false, composed, messages, &input), cli::kBadEffect);
    messages.flush();
    EXPECT_EQ(text, "tessivo: standard input: row 1, \"closing\": no such effect (tessivo --effects lists them)\n");
    // Thirteen objects are twelve "{}," plus one "{}", one more than the 12 rows a message holds.
    QByteArray many = "{\"version\": 1, \"rows\": [" + QByteArray("{},").repeated(12) + "{}]}";
    QBuffer thirteen(&many);
    thirteen.open(QIODevice::ReadOnly);
    EXPECT_EQ(OpenMessageArgument(QStringLiteral("-"), false, composed, messages, &thirteen), cli::kTooManyRows);
    // Longer than any message file: refused whole, never read as its beginning.
    QByteArray huge = "{\"version\": 1, \"rows\": []}" + QByteArray(kLongestMessageFile, ' ');
    QBuffer longInput(&huge);
    longInput.open(QIODevice::ReadOnly);
    text.clear();
    EXPECT_EQ(OpenMessageArgument(QStringLiteral("-"), false, composed, messages, &longInput), cli::kOpenError);
    messages.flush();
    EXPECT_TRUE(text.contains("longer than a message file can be")) << text.toStdString();

    // A row that does not fit is the row's error, with the status of --text.
    QFile full(path("full.json"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    // At 11 LEDs, row 1 "ok" fits but 60 copies of U+4E2D do not, so the error is row 2's, with
    // kRowFull.
    full.write("{\"version\": 1, \"ledType\": 11, \"rows\": [{\"text\": \"ok\"}, {\"text\": \"" +
               QString(60, QChar(0x4E2D)).toUtf8() + "\"}]}");
    full.close();
    text.clear();
    EXPECT_EQ(OpenMessageArgument(path("full.json"), false, composed, messages), cli::kRowFull);
    messages.flush();
    EXPECT_TRUE(text.startsWith("tessivo: row 2: does not fit from")) << text.toStdString();
    // Nothing of a message that could not be made comes in.
    EXPECT_EQ(composed.row(0).n(), 0);
    // What is left out is named, and the rest comes in.
    QFile seven(path("seven.json"));
    ASSERT_TRUE(seven.open(QIODevice::WriteOnly));
    // At 7 LEDs, U+4E2D has no glyph, so the file opens with kOk, the character is named, and "a"
    // and "b" are kept.
    seven.write("{\"version\": 1, \"ledType\": 7, \"rows\": [{\"text\": \"a\u4e2db\"}]}");
    seven.close();
    text.clear();
    EXPECT_EQ(OpenMessageArgument(path("seven.json"), false, composed, messages), cli::kOk);
    messages.flush();
    EXPECT_EQ(text, QString::fromUtf8("tessivo: row 1: no glyph in the glyph files at 7 LEDs for \"中\" (U+4E2D); left out\n"));
    EXPECT_EQ(composed.row(0).n(), 2);
    text.clear();
    // The same file in strict mode turns the missing glyph into kRowFull, marked "(strict)".
    EXPECT_EQ(OpenMessageArgument(path("seven.json"), true, composed, messages), cli::kRowFull);
    messages.flush();
    EXPECT_TRUE(text.endsWith("(strict)\n")) << text.toStdString();
}

/// A row whose LEDs the test knows: glyphs given as '#' and '.'.
void composeKnownRows(MessageDocument &document)
{
    // Row 1 is glyph A (3 columns) followed by the glyph that ":picture:" in the text must match
    // (5 columns), 8 columns in all, with opening 6 and closing 2. Row 2 is empty, and row 3 is a
    // 2-column B.
    const QByteArray file = R"({"version": 1, "ledType": 7, "rows": [
        {"text": "A:picture:", "opening": 6, "closing": 2, "glyphs": [
            {"code": 65, "leds": [".#.", "#.#", "#.#", "###", "#.#", "#.#", "..."]},
            {"code": 65532, "leds": ["#...#", ".#.#.", "..#..", ".#.#.", "#...#", ".....", "#####"]}
        ]},
        {"text": "", "opening": 0},
        {"text": "B", "glyphs": [{"code": 66, "leds": ["##", "#.", "##", "#.", "##", "..", "##"]}]}
    ]})";
    const MessageFileRead read = readMessageFile(file, QString());
    EXPECT_EQ(read.error, MessageFileError::None) << read.errorText.toStdString();
    // The outcome is not checked here; the preview test's exact output shows whether composing
    // worked.
    composeMessage(read.message, document, false, &noPicture);
}

TEST(Preview, RowsAsTheirLedsLightInBlocksAndInAscii)
{
    MessageDocument document;
    composeKnownRows(document);
    QString text;
    QTextStream out(&text);
    // With the options {false, 0}, the rows are drawn in '#' and '.' and are not cut. Each LED row
    // of row 1 is A's columns followed by the picture's, so the top line is ".#." + "#...#" =
    // ".#.#...#". The headings name opening 6 and closing 2.
    PrintPreview(document, out, {false, 0});
    EXPECT_EQ(text, "Row 1: All display, From down to up\n"
                    "  .#.#...#\n"
                    "  #.#.#.#.\n"
                    "  #.#..#..\n"
                    "  ###.#.#.\n"
                    "  #.##...#\n"
                    "  #.#.....\n"
                    "  ...#####\n"
                    "Row 2: Left to Right, From right to left\n"
                    "  (empty)\n"
                    "Row 3: Left to Right, From right to left\n"
                    "  ##\n"
                    "  #.\n"
                    "  ##\n"
                    "  #.\n"
                    "  ##\n"
                    "  ..\n"
                    "  ##\n");
    // Two LED rows to a line; the last LED row alone on the top half.
    text.clear();
    // In block mode, each character holds two LED rows, the upper one as the top half. Seven LED
    // rows make four lines, and the seventh LED row is drawn alone as upper halves.
    PrintPreview(document, out, {true, 0});
    const QStringList lines = text.split(u'\n');
    ASSERT_GE(lines.size(), 5);
    // LED rows 1 and 2 are ".#.#...#" and "#.#.#.#.". Column 0 is off over on and draws '▄',
    // column 1 draws '▀', and column 5 is off over off and draws a space.
    EXPECT_EQ(lines[1], QString::fromUtf8("  ▄▀▄▀▄ ▄▀"));
    // The trailing space from column 7 (off over off) is dropped, so the line ends at the last lit
    // column.
    EXPECT_EQ(lines[2], QString::fromUtf8("  █▄█ ▄▀▄"));
    EXPECT_EQ(lines[3], QString::fromUtf8("  █ █▀   ▀"));
    EXPECT_EQ(lines[4], QString::fromUtf8("     ▀▀▀▀▀"));
    // Cut to the terminal, with a mark where the row goes on.
    text.clear();
    // The width counts the whole line: the two-space indent, four LED columns and the '>' mark
    // make 7.
    PrintPreview(document, out, {false, 7});
    EXPECT_TRUE(text.startsWith("Row 1: All display, From down to up\n  .#.#>\n  #.#.>\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\n  ##\n")) << "a row that fits is not cut";
    text.clear();
    // In block mode the mark where a row goes on is '›', so width 5 keeps two columns.
    PrintPreview(document, out, {true, 5});
    EXPECT_TRUE(text.contains(QString::fromUtf8("\n  ▄▀›\n  █▄›\n  █ ›\n    ›\n"))) << text.toStdString();
    // A message without a character says so.
    text.clear();
    const MessageDocument empty;
    // An empty document prints a single line instead of any row headings.
    PrintPreview(empty, out, {false, 0});
    EXPECT_EQ(text, "No row holds a character.\n");
}

TEST_F(MessageFileTest, TheWindowOpensAMessageFileAsANewMessageToSaveAsAProject)
{
    QFile file(path("hello.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"version": 1, "ledType": 11, "ledColor": "blue",
                   "rows": [{"text": "Hi :heart:", "opening": "up to down"}, {"text": "two"}]})");
    file.close();
    // Typing into row 0 makes the document need saving, so opening a file asks the save question.
    type(0, QStringLiteral("old"));
    // The save question first; No opens it.
    answer = mb::kIdNo;
    // The answer No is given before the call, so the question is declined and the file opens in
    // place of "old".
    dialog->OpenAfterAsking(path("hello.json"));
    EXPECT_EQ(messages, QStringList{"Do you want to save the data(Y/N)?"});
    EXPECT_EQ(document.ledType(), ledtype::k11);
    // "blue" reads as 0x00FF0000 here, in the same form as the "green" written above for
    // 0x0000FF00.
    EXPECT_EQ(document.ledColor(), 0x00FF0000u);
    EXPECT_EQ(rowText(document, 0, true), "Hi :heart:");
    // The name "up to down" reads as opening effect 2.
    EXPECT_EQ(document.effects(0).opening, 2);
    EXPECT_EQ(rowText(document, 1, true), "two");
    // The message opens as a new, unsaved document with no project path, so a later Save cannot
    // write over the JSON file.
    EXPECT_TRUE(document.projectPath().isEmpty()) << "never written over as a project";
    EXPECT_TRUE(document.needsSaving());
    // Saved as a project under the file's own name.
    filePath = path("hello.LDAT");
    ASSERT_EQ(dialog->OnSave(), CTessivoDlg::SaveOutcome::Saved);
    // The suggested name is the message file's base name with the project suffix.
    EXPECT_TRUE(fileRequests.back().initial.endsWith("hello.LDAT")) << fileRequests.back().initial.toStdString();
    EXPECT_EQ(ReadProject(path("hello.LDAT"))->count(0), document.row(0).n());
    EXPECT_EQ(document.projectPath(), path("hello.LDAT"));

    // A file with an error leaves the rows as they were, and says what is wrong.
    QFile bad(path("bad.json"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{\"version\": 1, \"rows\": [{\"text\": \"x\", \"closing\": \"sideways\"}]}");
    bad.close();
    messages.clear();
    // The document is snapshotted before the failed open, to show that the open changes nothing.
    const QByteArray before = SerializeProject(document);
    // OpenProjectFile returns false and shows one message that carries the reader's own text.
    EXPECT_FALSE(dialog->OpenProjectFile(path("bad.json")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("This message file cannot be opened:")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("row 1, \"closing\": no such effect"));
    EXPECT_EQ(SerializeProject(document), before);
    EXPECT_EQ(document.projectPath(), path("hello.LDAT"));
    // In Chinese, the window's own words are Chinese.
    settings.languages.setCurrentIndex(1);
    messages.clear();
    dialog->OpenProjectFile(path("bad.json"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("无法打开这个消息文件："))) << messages[0].toStdString();
}

TEST_F(MessageFileTest, AMessageFileDroppedOnTheWindowOpens)
{
    QFile file(path("drop.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"version": 1, "rows": [{"text": "dropped"}]})");
    file.close();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("drop.json"))});
    // A drag carrying a .json file is accepted on entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &drop);
    // The question and the opening come after the drop has ended.
    EXPECT_EQ(document.row(0).n(), 0);
    QApplication::processEvents();
    EXPECT_EQ(rowText(document, 0, true), "dropped");
    // Any other file is not taken.
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(path("notes.txt"))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    // A new event starts out accepted, so it is cleared first; only then does an accepted flag
    // show the window's own choice.
    refused.setAccepted(false);
    QApplication::sendEvent(dialog.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

} // namespace
} // namespace tessivo::test
