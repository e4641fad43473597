// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Messages composed on the command line: effects by name and number, rows in order,
// the same rows and device image as typing in the window, pictures, and every error.

#include "cli/Arguments.h"
#include "cli/Compose.h"
#include "document/DeviceImageBuilder.h"
#include "document/MessageDocument.h"
#include "document/ProjectFile.h"
#include "glyphs/GlyphFiles.h"
#include "link/DeviceImage.h"
#include "support/DialogFixture.h"
#include "support/FileTraps.h"

#include <QImage>
#include <QTextStream>

namespace tessivo::test {
namespace {

/// A composing command line; one that names no output saves (into no file: the tests
/// compose only).
QStringList args(std::initializer_list<const char *> list)
{
    // Adding --save gives a line with no output named one, so it parses as Compose.
    QStringList out{QStringLiteral("tessivo")};
    for (const char *a : list)
        out << QString::fromUtf8(a);
    if (!out.contains("--save") && !out.contains("--send") && !out.contains("--animation"))
        out << QStringLiteral("--save") << QStringLiteral("unused.LDAT");
    return out;
}

class ComposeTest : public DialogFixture {
protected:
    // Parses, composes into the given document and collects whatever ComposeMessage reports in
    // output; a status of 0 means success.
    int compose(const QStringList &arguments, MessageDocument &into)
    {
        QTextStream stream(&output);
        const CommandLine line = parseCommandLine(arguments);
        EXPECT_EQ(line.mode, CommandLine::Mode::Compose) << line.error.toStdString();
        const int status = ComposeMessage(line.message, line.strict, into, stream);
        stream.flush();
        return status;
    }
    QString output;
};

TEST_F(ComposeTest, TheSameRowsAndImageAsTypingInTheWindow)
{
    for (const int ledType : {ledtype::k7, ledtype::k11, ledtype::k16}) {
        const char *led = ledType == ledtype::k7 ? "7" : ledType == ledtype::k11 ? "11" : "16";
        // The 7-LED glyphs have no Chinese: typing puts '?' for them, composing names them.
        const char *second = ledType == ledtype::k7 ? "x y" : "中文 x";
        // Each LED type starts from an empty document for the typed side.
        document.ChangeLedType(ledType, true);
        type(0, QStringLiteral("Hello, fan!"));
        type(1, QString::fromUtf8(second));
        MessageDocument composed;
        ASSERT_EQ(compose(args({"--led", led, "--text", "Hello, fan!", "--text", second}), composed), 0);
        EXPECT_TRUE(output.isEmpty()) << output.toStdString();
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(composed.row(k).n(), document.row(k).n()) << led << " row " << k;
            EXPECT_EQ(composed.row(k).usedWidth(), document.row(k).usedWidth()) << led << " row " << k;
        }
        DeviceImage typed, fromText;
        ASSERT_TRUE(BuildDeviceImage(document, typed));
        ASSERT_TRUE(BuildDeviceImage(composed, fromText));
        EXPECT_EQ(fromText.length, typed.length) << led;
        // Only the first length bytes are compared, since the buffers may be larger than their
        // contents.
        EXPECT_TRUE(std::equal(fromText.buffer.begin(), fromText.buffer.begin() + fromText.length, typed.buffer.begin()))
            << led;
        // The fixture's message boxes answer No from here on, before Clear.
        answer = mb::kIdNo;
        document.Clear();
    }
}

TEST_F(ComposeTest, PicturesColonsAndTheErrorsOfARow)
{
    document.ChangeLedType(ledtype::k16, true);
    QImage picture(20, 16, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(path("logo.png")));
    // A path between colons is a picture and "::" is one literal colon, so the row holds a, the
    // 20-pixel picture, b, ':' and c.
    const QByteArray text = ("a:" + path("logo.png") + ":b::c").toUtf8();
    MessageDocument composed;
    ASSERT_EQ(compose(args({"--text", text.constData(), "--save", "x"}), composed), 0) << output.toStdString();
    const RowModel &row = composed.row(0);
    MessageDocument typed;
    typed.ChangeLedType(ledtype::k16, true);
    for (const char c : {'a', 'b', ':', 'c'})
        typed.row(0).TypeChar(uint16_t(c));
    // One more element and 20 more columns than typing a, b, ':' and c, both from the picture.
    EXPECT_EQ(row.n(), typed.row(0).n() + 1);
    EXPECT_EQ(row.usedWidth(), typed.row(0).usedWidth() + 20);

    MessageDocument bad;
    const QByteArray unreadable = ("x:" + path("none.png") + ":").toUtf8();
    EXPECT_EQ(compose(args({"--text", unreadable.constData()}), bad), cli::kBadPicture);
    EXPECT_TRUE(output.contains(path("none.png") + ": no such file")) << output.toStdString();
    // A single colon with no closing one is refused as a picture error.
    EXPECT_EQ(compose(args({"--text", "open :colon"}), bad), cli::kBadPicture);
    output.clear();
    // Two hundred wide letters overflow a 16-LED row; the message names the program and the row
    // counted from 1.
    EXPECT_EQ(compose(args({"--led", "16", "--text", QString(200, u'M').toUtf8().constData()}), bad), cli::kRowFull);
    EXPECT_TRUE(output.startsWith("tessivo: row 1: ")) << output.toStdString();
    output.clear();
    // SVG pictures, and glyphs from an installed font.
    ASSERT_TRUE(writeBytes(path("box.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"16\">"
                                            "<rect width=\"16\" height=\"16\" fill=\"black\"/></svg>"));
    MessageDocument svg;
    const QByteArray svgText = (":" + path("box.svg") + ":").toUtf8();
    ASSERT_EQ(compose(args({"--led", "16", "--text", svgText.constData(), "--save", "x"}), svg), 0) << output.toStdString();
    // The SVG's declared width of 32 is used.
    EXPECT_EQ(svg.row(0).usedWidth(), 32);
    MessageDocument font;
    ASSERT_EQ(compose(args({"--led", "16", "--font", "DejaVu Sans", "--text", "Hi", "--save", "x"}), font), 0);
    EXPECT_FALSE(font.glyphSource().userFont);
    EXPECT_EQ(font.row(0).n(), 2);
    output.clear();
    // A character no glyph source has is left out, and said.
    MessageDocument missing;
    // The tab is dropped and reported, leaving the two letters.
    EXPECT_EQ(compose(args({"--led", "16", "--text", "a\tb"}), missing), 0);  // a tab has no 16-LED glyph
    EXPECT_TRUE(output.contains("no glyph in the glyph files at 16 LEDs for U+0009; left out")) << output.toStdString();
    EXPECT_EQ(missing.row(0).n(), 2);
}

} // namespace
} // namespace tessivo::test
