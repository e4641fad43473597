// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The work without a window: --send against the virtual display (every way a Send can
// end, each with its own exit status), --list, --dump, and a project opened at start.

#include "app/TessivoApp.h"
#include "cli/Arguments.h"
#include "cli/ScriptWork.h"
#include "document/DeviceImageBuilder.h"
#include "document/MessageCompose.h"
#include "document/MessageDocument.h"
#include "document/MessageFile.h"
#include "document/ProjectFile.h"
#include "glyphs/GlyphFiles.h"
#include "main/TessivoDlg.h"
#include "support/FileTraps.h"
#include "support/VirtualDisplay.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tessivo::test {
namespace {

// A project on disk, a virtual display behind the three links, and the messages of the
// work as lines.
class SendFromCommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with the glyph files loaded, and TearDown frees them again.
        LoadGlyphFiles(TESSIVO_LIB_DIR);
        ASSERT_TRUE(dir.isValid());
        display.ledType = 2;
        // Tests where no display may answer set this to -1; the other links classes below set
        // their own value.
        links.attachedTo = 1;
    }
    void TearDown() override { FreeGlyphFiles(); }

    // Builds a project with one enabled row per string and writes it to message.LDAT in the
    // temporary folder. Every call uses the same name, so a later call overwrites the earlier
    // project. The caret moves on only when AddChar accepts a character, so a refused character
    // leaves the caret where it was.
    QString project(int ledType, const QStringList &rows)
    {
        MessageDocument document;
        document.ChangeLedType(ledType, true);
        for (int k = 0; k < rows.size(); ++k) {
            document.EnableRow(k, true);
            for (const QChar c : rows[k])
                if (document.row(k).AddChar(c.unicode(), false))
                    document.row(k).MoveCaret(1, false);
        }
        const QString path = dir.filePath(QStringLiteral("message.LDAT"));
        EXPECT_TRUE(WriteProject(path, document));
        return path;
    }
    // Runs the command-line send of one project through the fixture's links, with the remaining
    // arguments left at their defaults. It returns the exit status and keeps what was written as
    // lines for the checks that follow.
    int send(const QString &path)
    {
        QString text;
        QTextStream stream(&text);
        MessageDocument document;
        const int status = SendProjectFile(path, document, links, stream);
        stream.flush();
        // Skipping empty parts drops the empty piece after the final newline, so lines.last() is
        // the last message written.
        lines = text.split(u'\n', Qt::SkipEmptyParts);
        return status;
    }

    QTemporaryDir dir;
    VirtualDisplay display;
    VirtualLinks links{display};
    QStringList lines;
};

TEST_F(SendFromCommandLine, SendsTheProjectWithProgressAndSaysSo)
{
    const QString path = project(ledtype::k16, {"Hello", "LED fan"});
    ASSERT_EQ(send(path), cli::kOk) << lines.join('|').toStdString();

    // The expected image is built from the project as read back from disk, so it matches what the
    // send itself read.
    MessageDocument expected;
    expected.ApplyProject(*ReadProject(path));
    DeviceImage image;
    ASSERT_TRUE(BuildDeviceImage(expected, image));
    EXPECT_EQ(display.announcedLength, image.length);
    // Whole packets of five bytes: a few of the closing zeros may stay behind.
    const int sentBytes = image.length / 5 * 5;
    EXPECT_EQ(display.image, std::vector<uint8_t>(image.buffer.begin(), image.buffer.begin() + sentBytes));
    EXPECT_EQ(display.badChecksums, 0);

    EXPECT_EQ(lines.first(), "Display connected (feature reports)");
    // The packet count in the last progress line is the whole packets, image.length / 5.
    EXPECT_TRUE(lines.contains(QStringLiteral("Sending: 100% (%1 of %1 packets)").arg(image.length / 5)))
        << lines.join('|').toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("Sent %1 bytes to the display.").arg(image.length));
    // A log gets a line a tenth, not one per packet.
    EXPECT_LE(lines.filter(QStringLiteral("Sending:")).size(), 11);
}

TEST_F(SendFromCommandLine, EveryFailureHasItsOwnStatusAndMessage)
{
    const QString path = project(ledtype::k16, {"Hi"});
    // arrange changes the fresh display before the send, and firstError must end the first line
    // that carries the "tessivo: " prefix.
    struct Case {
        const char *what;
        std::function<void()> arrange;
        int status;
        QString firstError;
    };
    const Case cases[] = {
        // The display refuses the length command three times: never a success.
        {"refused length", [this] { display.statusScript = {0x85, 0x85, 0x85}; }, cli::kWriteFailure,
         "USB Write Data Failure!"},
        {"unknown status", [this] { display.statusScript = {0x80, 0x41}; }, cli::kDeviceStatus,
         "System Error or Application Program Destruction! Error ID:A"},
        // Three failed tries of the length command; the first failure names the cause.
        {"write fails", [this] { display.failWrites = 3; }, cli::kWriteError, "USB Write Data Error"},
        {"read fails", [this] { display.failReads = 3; }, cli::kReadError, "USB Read Data Error"},
    };
    // One failed try is made good by the next: the image arrives.
    display.failWrites = 1;
    // This runs on the display from SetUp, before the loop replaces it for each case.
    EXPECT_EQ(send(path), cli::kOk) << lines.join('|').toStdString();
    for (const Case &c : cases) {
        // Each case gets a new display, so no script or failure count carries over from the one
        // before. The LED type from SetUp has to be set again on it.
        display = VirtualDisplay();
        display.ledType = 2;
        c.arrange();
        EXPECT_EQ(send(path), c.status) << c.what;
        const QStringList errors = lines.filter(QStringLiteral("tessivo: "));
        ASSERT_FALSE(errors.isEmpty()) << c.what;
        // The check is on the end of the line, so the cause must come last, after the prefix and
        // any context.
        EXPECT_TRUE(errors.first().endsWith(": " + c.firstError)) << c.what << ": " << lines.join('|').toStdString();
        // A failed send must never end with the success line.
        EXPECT_FALSE(lines.last().startsWith("Sent")) << c.what;
    }
}

TEST_F(SendFromCommandLine, WhatTheProjectHoldsIsToldBeforeAnyDisplayIsAsked)
{
    // With no display answering, the first two sends can fail only on what the project itself
    // holds, which shows that those checks come before any display is asked.
    links.attachedTo = -1;
    // No rows at all, so no row is enabled and none holds a character.
    EXPECT_EQ(send(project(ledtype::k16, {})), cli::kNoData);
    // The whole output is this one line, with no connection or progress lines before it.
    EXPECT_EQ(lines, QStringList{"tessivo: no row of the message holds a character: No Data Send!"});

    QStringList full;
    for (int k = 0; k < 12; ++k)
        full << QStringLiteral("MMMMMMMMMMMMMMMMMM");
    EXPECT_EQ(send(project(ledtype::k16, full)), cli::kTooLarge);
    ASSERT_EQ(lines.size(), 1);
    // Only the start and end of the line are checked, because the byte count in the middle depends
    // on the glyphs.
    EXPECT_TRUE(lines[0].startsWith("tessivo: the image takes ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(" bytes, more than a display holds: IC ROM Over")) << lines[0].toStdString();

    EXPECT_EQ(send(project(ledtype::k16, {"Hi"})), cli::kNoDisplay);
    EXPECT_EQ(lines, QStringList{"tessivo: no display answers: No display connected"});
    // When the links give an access reason, that text replaces the plain "no display answers"
    // message, after the prefix.
    links.access = QStringLiteral("A display (USB 0c45:7160) is plugged in but cannot be opened");
    EXPECT_EQ(send(project(ledtype::k16, {"Hi"})), cli::kNoDisplay);
    EXPECT_EQ(lines.last(), "tessivo: " + links.access);
}

TEST_F(SendFromCommandLine, EveryReasonAProjectCannotBeOpenedIsToldInWords)
{
    links.attachedTo = -1;
    // Each call checks for the open-error status. value(0) gives an empty string when nothing was
    // written, so a missing line fails the comparison instead of crashing.
    const auto firstLine = [this](const QString &path) {
        EXPECT_EQ(send(path), cli::kOpenError) << path.toStdString();
        return lines.value(0);
    };
    EXPECT_EQ(firstLine(dir.filePath("missing.LDAT")),
              "tessivo: " + dir.filePath("missing.LDAT") + ": no such file: Open file error!");
    // The temporary folder itself is passed as the project.
    EXPECT_EQ(firstLine(dir.path()), "tessivo: " + dir.path() + ": is a folder, not a project: Open file error!");
    const QString damaged = dir.filePath("damaged.LDAT");
    ASSERT_TRUE(writeBytes(damaged, QByteArray("not a project at all")));
    EXPECT_EQ(firstLine(damaged), "tessivo: " + damaged + ": not a Tessivo project, or damaged: Open file error!");
    const QString fifo = dir.filePath("pipe.LDAT");
    // A named pipe stands for a path that exists but is not a regular file.
    ASSERT_TRUE(makeFifo(fifo));
    EXPECT_TRUE(firstLine(fifo).contains(": not a regular file")) << lines.join('|').toStdString();
    // Root reads a file whatever its permission bits say, so the unreadable case is tried only for
    // other users.
    if (::geteuid() != 0) {
        const QString locked = dir.filePath("locked.LDAT");
        ASSERT_TRUE(writeBytes(locked, "x"));
        // An empty permission set takes away every read right from the file.
        QFile::setPermissions(locked, QFileDevice::Permissions());
        EXPECT_TRUE(firstLine(locked).contains(": cannot be read")) << lines.join('|').toStdString();
    }
}

// "-" reads the project from the given device instead of from a file.
TEST_F(SendFromCommandLine, AProjectFromStandardInputAndQuietProgress)
{
    const QString path = project(ledtype::k16, {"Piped"});
    QBuffer input;
    input.setData(fileBytes(path));
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    QString text;
    QTextStream stream(&text);
    MessageDocument document;
    // With these two flags a successful send writes nothing at all to the stream, not even the
    // connection or progress lines.
    EXPECT_EQ(SendProjectFile(QStringLiteral("-"), document, links, stream, false, true, &input), cli::kOk);
    stream.flush();
    EXPECT_TRUE(text.isEmpty()) << "quiet: " << text.toStdString();
    // A length announced to the display shows that the project really went out.
    EXPECT_EQ(display.announcedLength > 0, true);

    QBuffer garbage;
    garbage.setData("garbage");
    ASSERT_TRUE(garbage.open(QIODevice::ReadOnly));
    // The stream is still empty here, so the comparison below covers the whole output of this one
    // call.
    EXPECT_EQ(SendProjectFile(QStringLiteral("-"), document, links, stream, false, true, &garbage), cli::kOpenError);
    stream.flush();
    // For standard input the message names "standard input" where a path would stand.
    EXPECT_EQ(text, "tessivo: standard input: not a Tessivo project, or damaged: Open file error!\n");
}

TEST_F(SendFromCommandLine, ADumpTellsWhatAProjectHoldsAndRoundTripsToItsRows)
{
    LoadGlyphFiles(TESSIVO_LIB_DIR);
    MessageDocument saved;
    saved.ChangeLedType(ledtype::k16, true);
    saved.setUseMiddle(true);
    const QStringList texts = {"Hello", "a\\b"};
    for (int k = 0; k < texts.size(); ++k) {
        saved.EnableRow(k, true);
        for (const QChar c : texts[k])
            if (saved.row(k).AddChar(c.unicode(), false))
                saved.row(k).MoveCaret(1, false);
    }
    // The record lands after "a\b", so row 2 reads a\bH before the symbol is added.
    saved.row(1).InsertRecords(saved.row(0).ExtractRecords(1, 0).data(), 1);  // a copy of "H"
    ChrRecord symbol = emptyRecord();
    // The symbol comes from glyph 1 and keeps code 1; the dump below names it ":heart:".
    ASSERT_TRUE(GetGlyph16(1, symbol));
    symbol.code = 1;
    saved.row(1).InsertRecords(&symbol, 1);
    // The three values pick the opening, middle and closing effect: 2, 1 and 4 show up as B[2],
    // D[1] and E[4] of the English record.
    saved.setEffects(0, {2, 1, 4});
    const QString path = dir.filePath("dump.LDAT");
    ASSERT_TRUE(WriteProject(path, saved));

    QString text, errors;
    QTextStream out(&text), err(&errors);
    MessageDocument document;
    // The plain dump writes to the first stream; errors go to the second.
    EXPECT_EQ(DumpProjectFile(path, document, out, err), cli::kOk);
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    // Typing into row 2 opened row 3, which the project keeps, empty.
    ASSERT_EQ(lines.size(), 5) << text.toStdString();
    EXPECT_TRUE(lines[4].startsWith("Row 3: \"\", 0 columns")) << lines[4].toStdString();
    // Five lines: the LED type, the middle setting, and one line for each of the three rows.
    EXPECT_EQ(lines[0], "LED type: 16 LEDs");
    EXPECT_EQ(lines[1], "Middle effects: yes");
    const LanguageRecord &english = builtinEnglish();
    // The column count is the row's used width.
    EXPECT_EQ(lines[2], QStringLiteral("Row 1: \"Hello\", %1 columns; opening %2, middle %3, closing %4")
                            .arg(saved.row(0).usedWidth())
                            .arg(fieldText(english.B[2]), fieldText(english.D[1]), fieldText(english.E[4])));
    // The text as --text writes it: '"' and '\' escaped, a symbol by its name.
    EXPECT_TRUE(lines[3].startsWith("Row 2: \"a\\\\bH:heart:\"")) << lines[3].toStdString();

    // JSON: a message file, read back to the same rows.
    text.clear();
    // The extra flag turns the dump into JSON, written to the same stream.
    EXPECT_EQ(DumpProjectFile(path, document, out, err, true), cli::kOk);
    out.flush();
    const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
    EXPECT_EQ(json["ledType"].toInt(), 16);
    EXPECT_TRUE(json["middleEffects"].toBool());
    const QJsonArray rows = json["rows"].toArray();
    // The empty third row is in the JSON as well.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toObject()["text"].toString(), "Hello");
    EXPECT_EQ(rows[0].toObject()["opening"].toString(), fieldText(english.B[2]));
    EXPECT_EQ(rows[1].toObject()["text"].toString(), "a\\bH:heart:");
    const MessageFileRead read = readMessageFile(text.toUtf8(), dir.path());
    ASSERT_EQ(read.error, MessageFileError::None) << read.errorText.toStdString();
    MessageDocument back;
    // Composing the message read back from the JSON must rebuild the rows without error.
    ASSERT_EQ(composeMessage(read.message, back).error, ComposeError::None);
    // Only the two rows with text are compared: count of records, width and effects.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(back.row(k).n(), saved.row(k).n()) << k;
        EXPECT_EQ(back.row(k).usedWidth(), saved.row(k).usedWidth()) << k;
        EXPECT_EQ(back.effects(k), saved.effects(k)) << k;
    }

    // A missing project fails with the open-error status, and its message goes to the error
    // stream, not the output.
    EXPECT_EQ(DumpProjectFile(dir.filePath("none.LDAT"), document, out, err), cli::kOpenError);
    err.flush();
    EXPECT_TRUE(errors.startsWith("tessivo: " + dir.filePath("none.LDAT") + ": no such file")) << errors.toStdString();
    FreeGlyphFiles();
}

// Two displays, on the CH375 link and the feature link; which one each packet went to.
class TwoDisplays : public VirtualLinks {
public:
    // Both links answer here, CH375 on link 2 and feature reports on link 1. plugged lists them in
    // that order, so the CH375 display is number 1 and the feature display number 2. The feature
    // display has two nodes, so it can be named by either.
    explicit TwoDisplays(VirtualDisplay &display) : VirtualLinks(display)
    {
        attachedTo = 2;
        alsoOnFeature = true;
        plugged = {{0x1a86, 0x5537, 2, {"/dev/bus/usb/001/007"}, {}},
                   {0x1d57, 0xac01, 1, {"/dev/bus/usb/001/009", "/dev/hidraw3"}, {}}};
    }
    // Counts each packet sent over the feature link before passing it on.
    bool Write(unsigned char *message) override
    {
        ++featureWrites;
        return VirtualLinks::Write(message);
    }
    // Counts each packet sent over the CH375 link before passing it on.
    bool CH375WriteData(unsigned index, void *buffer, unsigned long *length) override
    {
        ++ch375Writes;
        return VirtualLinks::CH375WriteData(index, buffer, length);
    }
    int featureWrites = 0, ch375Writes = 0;
};

TEST_F(SendFromCommandLine, TheDisplayChosenByNumberOrNodeOrEveryOne)
{
    const QString path = project(ledtype::k16, {"Hi"});
    struct Case {
        SendChoice choice;
        int status;
        bool feature, ch375;
        const char *says;
    };
    // With no choice the send goes to display 2 and says how to pick another. A number or a node
    // picks one display, a number or node that matches none fails, and the last case sends to
    // every display.
    const Case cases[] = {
        {{}, cli::kOk, true, false, "2 displays answer; sending to display 2 (feature reports). --device N chooses another."},
        {{"1", false}, cli::kOk, false, true, "Display connected (CH375)"},
        {{"2", false}, cli::kOk, true, false, "Display connected (feature reports)"},
        {{"/dev/hidraw3", false}, cli::kOk, true, false, "Display connected (feature reports)"},
        {{"/dev/bus/usb/001/007", false}, cli::kOk, false, true, "Display connected (CH375)"},
        {{"3", false}, cli::kNoDisplay, false, false, "tessivo: --device 3: no such display (tessivo --list numbers"},
        {{"0", false}, cli::kNoDisplay, false, false, "--device 0: no such display"},
        {{"/dev/hidraw9", false}, cli::kNoDisplay, false, false, "--device /dev/hidraw9: no such display"},
        {{{}, true}, cli::kOk, true, true, "Sent to 2 of 2 displays."},
    };
    for (const Case &c : cases) {
        // A new links object for each case starts both counters at zero.
        TwoDisplays two(display);
        QString text;
        QTextStream stream(&text);
        MessageDocument document;
        EXPECT_EQ(SendProjectFile(path, document, two, stream, false, false, nullptr, c.choice), c.status)
            << c.choice.device.toStdString() << ": " << text.toStdString();
        stream.flush();
        // c.says is only part of the output, so each check uses contains.
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << c.choice.device.toStdString() << ": " << text.toStdString();
        EXPECT_EQ(two.featureWrites > 0, c.feature) << c.choice.device.toStdString();
        EXPECT_EQ(two.ch375Writes > 0, c.ch375) << c.choice.device.toStdString();
    }
    // A display that is plugged in but does not answer is not sent to, and says so.
    TwoDisplays one(display);
    // Now only the CH375 link answers, so display 2 is plugged in but silent.
    one.alsoOnFeature = false;
    QString text;
    QTextStream stream(&text);
    MessageDocument document;
    EXPECT_EQ(SendProjectFile(path, document, one, stream, false, false, nullptr, {"2", false}), cli::kNoDisplay);
    stream.flush();
    EXPECT_TRUE(text.contains("--device 2: does not answer (tessivo --list")) << text.toStdString();
    // --all with one of the two answering sends to that one and tells the count.
    text.clear();
    // --all counts only the displays that answer, so the total is 1, not 2.
    EXPECT_EQ(SendProjectFile(path, document, one, stream, false, false, nullptr, {{}, true}), cli::kOk);
    stream.flush();
    // With --all, each display's output comes under a heading that names it.
    EXPECT_TRUE(text.contains("Display 1 (CH375):\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sent to 1 of 1 displays.")) << text.toStdString();
}

TEST(ListFromCommandLine, ASecondDisplayOnALinkIsListedAsOutOfReach)
{
    VirtualDisplay display;
    VirtualLinks links(display);
    // Two identical CH375 entries on the same link, with only the node different.
    links.attachedTo = 2;
    links.plugged = {{0x1a86, 0x5537, 2, {"/dev/bus/usb/001/007"}, {}},
                     {0x1a86, 0x5537, 2, {"/dev/bus/usb/001/008"}, {}}};
    QString text;
    QTextStream out(&text);
    EXPECT_EQ(ListLinks(links, out), cli::kOk);
    out.flush();
    const QStringList listed = text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(listed.size(), 2) << text.toStdString();
    // The first on the link answers; the second is listed with the reason it cannot be reached.
    EXPECT_TRUE(listed[0].endsWith(": answers"));
    EXPECT_TRUE(listed[1].endsWith("cannot be reached: display 1 is on the same link, and a link reaches one display"))
        << listed[1].toStdString();
    // --device never sends to the one out of reach as if it were the other.
    LoadGlyphFiles(TESSIVO_LIB_DIR);
    MessageDocument document;
    document.row(0).TypeChar('A');
    text.clear();
    // Display 2 is the second CH375 entry, the one out of reach.
    EXPECT_EQ(SendDocumentFromScript(document, links, out, false, false, {"2", false}), cli::kNoDisplay);
    out.flush();
    // No packet at all reached the display behind the link.
    EXPECT_EQ(display.packets, 0) << text.toStdString();
    EXPECT_TRUE(text.contains("--device 2: cannot be reached")) << text.toStdString();
    FreeGlyphFiles();
}

// A display that answers the poll and is gone when the download opens it.
class VanishingLinks : public VirtualLinks {
public:
    using VirtualLinks::VirtualLinks;
    // The first open, made by the poll, finds the display. Every later open first marks the
    // display as gone and so fails.
    void *OpenUSBDevice(int vendorId, int productId) override
    {
        if (++opens > 1)
            attachedTo = -1;
        return VirtualLinks::OpenUSBDevice(vendorId, productId);
    }
    int opens = 0;
};

TEST_F(SendFromCommandLine, ADisplayGoneBetweenPollAndDownloadIsAConnectFailure)
{
    VanishingLinks vanishing(display);
    // A value that answers the first open.
    vanishing.attachedTo = 0;
    QString text;
    QTextStream stream(&text);
    MessageDocument document;
    EXPECT_EQ(SendProjectFile(project(ledtype::k16, {"Hi"}), document, vanishing, stream), cli::kConnectFailure);
    stream.flush();
    // The failure of the second open is reported as a connect failure, with its own status.
    EXPECT_TRUE(text.contains("USB Device Connect Failure!!!")) << text.toStdString();
    // A failed download leaves no report handle open.
    EXPECT_EQ(vanishing.openReportHandles, 0);
}

TEST(ListFromCommandLine, ALineForEachDisplayWithItsIdentityNodeAndState)
{
    VirtualDisplay display;
    VirtualLinks links(display);
    QString text;
    QTextStream out(&text);
    links.attachedTo = 2;
    links.plugged = {{0x1a86, 0x5537, 2, {"/dev/bus/usb/001/007"}, {}},
                     {0x1d57, 0xac01, 1, {"/dev/bus/usb/001/009", "/dev/hidraw3"}, "/dev/hidraw3"}};
    EXPECT_EQ(ListLinks(links, out), cli::kOk);
    out.flush();
    const QStringList listed = text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(listed.size(), 2) << text.toStdString();
    // Each line gives the number, the link name and number, the USB identity, the node and the
    // state.
    EXPECT_EQ(listed[0], "1: CH375 (link 2): USB 1a86:5537 at /dev/bus/usb/001/007: answers");
    // For a display on the feature link the node shown is the hidraw node, not the USB bus node.
    EXPECT_TRUE(listed[1].startsWith("2: feature reports (link 1): USB 1d57:ac01 at /dev/hidraw3: cannot be opened: "
                                     "/dev/hidraw3 is not accessible."))
        << listed[1].toStdString();
    EXPECT_TRUE(listed[1].contains("plugdev")) << "the way for cron and ssh";
    EXPECT_TRUE(listed[1].contains("desktop session"));
    EXPECT_EQ(links.ch375Opens, links.ch375Closes);  // asking leaves nothing open

    // The same as JSON, read back.
    text.clear();
    // The JSON list has one object for each display, with the same facts as the text lines.
    EXPECT_EQ(ListLinks(links, out, true), cli::kOk);
    out.flush();
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    ASSERT_TRUE(json.isArray());
    const QJsonArray array = json.array();
    ASSERT_EQ(array.size(), 2);
    EXPECT_EQ(array[0].toObject()["id"].toString(), "1a86:5537");
    EXPECT_EQ(array[0].toObject()["link"].toInt(), 2);
    EXPECT_EQ(array[0].toObject()["linkName"].toString(), "CH375");
    EXPECT_TRUE(array[0].toObject()["answers"].toBool());
    EXPECT_EQ(array[1].toObject()["path"].toString(), "/dev/hidraw3");
    EXPECT_FALSE(array[1].toObject()["accessible"].toBool());

    // Nothing plugged in, nothing answers.
    text.clear();
    links.attachedTo = -1;
    links.plugged.clear();
    // With nothing plugged in the list fails with the no-display status, in text as well as JSON.
    EXPECT_EQ(ListLinks(links, out), cli::kNoDisplay);
    out.flush();
    EXPECT_EQ(text, "No display is plugged in.\n");
    text.clear();
    EXPECT_EQ(ListLinks(links, out, true), cli::kNoDisplay);
    out.flush();
    // The JSON form is an empty array, not an error text.
    EXPECT_EQ(QJsonDocument::fromJson(text.toUtf8()).array().size(), 0);
}

TEST(CommandLineApp, APipeNamedAtStartIsRefusedOnceTheWindowIsUp)
{
    QTemporaryDir program;
    // The program folder gets a LIB subfolder and holds the pipe named as the project to open at
    // start.
    QDir(program.path()).mkdir("LIB");
    const QString fifo = program.filePath("x.LDAT");
    ASSERT_TRUE(makeFifo(fifo));
    VirtualDisplay display;
    VirtualLinks links(display);
    links.attachedTo = -1;
    CTessivoApp app;
    app.moduleFolderOverride = program.path();
    // Platform messages are dropped so that only the message boxes are recorded.
    app.platformMessage = [](const QString &, const QString &) {};
    app.driversOverride = &links;
    app.projectToOpen = fifo;
    QStringList shown;
    bool windowUp = false;
    // Every message box is recorded and answered with OK, so none waits for a user.
    setMessageBoxHandler([&](const QString &text, unsigned) {
        shown << text;
        return mb::kIdOk;
    });
    // The inner timer is queued only when the outer one fires, so the check runs one turn of the
    // event loop later than a single timer would.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            if (auto *dialog = qobject_cast<CTessivoDlg *>(QApplication::activeModalWidget())) {
                windowUp = dialog->isVisible();
                // Closing the dialog is what lets InitInstance return.
                dialog->OnExit();
            }
        });
    });
    // InitInstance returns false once the dialog is closed, and ExitInstance still runs its
    // cleanup.
    EXPECT_FALSE(app.InitInstance());
    app.ExitInstance();
    // The default message box handler comes back, so later tests show real boxes again.
    setMessageBoxHandler({});
    EXPECT_TRUE(windowUp);
    // The pipe gives exactly one message box, with the plain open error.
    EXPECT_EQ(shown, QStringList{"Open file error!"});
}

} // namespace
} // namespace tessivo::test
