// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as a script runs it: a process without a window system, in a copy of its
// run layout. What a script sees is the exit status and the two streams, so that is what
// these tests read.

#include "cli/Arguments.h"
#include "document/ProjectFile.h"
#include "preview/Simulation.h"
#include "support/FileTraps.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessivo::test {
namespace {

class ProgramProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath("LIB"));
        const QString built = QFileInfo(QStringLiteral(TESSIVO_PROGRAM)).absolutePath();
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSIVO_PROGRAM), folder.filePath("tessivo")));
        ASSERT_TRUE(QFile::copy(built + "/libFeltrix.so", folder.filePath("libFeltrix.so")));
        // The library is copied under the name the program loads from LIB, the name a later test
        // removes to see the load fail.
        ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_REPORT_COMPLETE), folder.filePath("LIB/libMorvUSB.so")));
        for (const QFileInfo &file : QDir(QStringLiteral(TESSIVO_LIB_DIR)).entryInfoList({"*.bin", "*.fnt"}))
            ASSERT_TRUE(QFile::copy(file.filePath(), folder.filePath("LIB/" + file.fileName())));
    }
    // The child gets a stripped environment and the given input, then its write channel is closed
    // so a read of standard input reaches its end. The streams land in out and err.
    int run(const QStringList &arguments, const QByteArray &input = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No window system at all, and nothing that quiets Qt for us.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "TESSIVO_DEBUG"})
            environment.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(environment);
        process.start(folder.filePath("tessivo"), arguments);
        process.write(input);
        process.closeWriteChannel();
        // Sixty seconds at most; a hang fails the test here instead of stalling the run.
        EXPECT_TRUE(process.waitForFinished(60000));
        out = QString::fromUtf8(process.readAllStandardOutput());
        err = QString::fromUtf8(process.readAllStandardError());
        // A crash returns -1, which matches no exit status a test expects.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    QString path(const QString &name) const { return folder.filePath(name); }
    /// Every line on standard error is ours, and none is said twice.
    void expectOwnLinesOnly(const char *what) const
    {
        const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines)
            EXPECT_TRUE(line.startsWith("tessivo: ") || line == "Try 'tessivo --help' for more information.")
                << what << ": " << line.toStdString();
        EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), lines.size()) << what << ": " << err.toStdString();
    }

    // The folder and everything copied into it go away with the fixture.
    QTemporaryDir folder;
    // out and err hold only the latest run's streams; each run overwrites them.
    QString out, err;
};

TEST_F(ProgramProcess, AnswersWithoutAWindowSystem)
{
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(out, "Tessivo " TESSIVO_VERSION "\n");
    // --list fails with kNoDisplay, yet with --json it still prints a JSON array on standard
    // output.
    EXPECT_EQ(run({"--list"}), cli::kNoDisplay);
    EXPECT_EQ(run({"--list", "--json"}), cli::kNoDisplay);
    EXPECT_TRUE(QJsonDocument::fromJson(out.toUtf8()).isArray()) << out.toStdString();
    // --json alone is a usage error and writes nothing to standard output.
    EXPECT_EQ(run({"--json"}), cli::kUsage);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(run({"--dump", path("none.LDAT")}), cli::kOpenError);
    EXPECT_EQ(run({"--send", path("none.LDAT")}), cli::kOpenError);
    // err here is from the --send run, the last one before the check.
    EXPECT_TRUE(err.startsWith("tessivo: " + path("none.LDAT") + ": no such file")) << err.toStdString();
    EXPECT_EQ(run({"--send", "-"}, "not a project"), cli::kOpenError);
    EXPECT_TRUE(err.contains("standard input")) << err.toStdString();
    // The window without a display server: one line, status 1, no abort.
    EXPECT_EQ(run({}), cli::kFailed);
    EXPECT_EQ(err, "tessivo: no display server; use --send or --list, or set DISPLAY\n");
    // Wrong arguments are wrong whether or not a window could open.
    EXPECT_EQ(run({"a.LDAT", "b.LDAT"}), cli::kUsage);
    // No settings file is left in LIB by these runs.
    EXPECT_FALSE(QFileInfo::exists(path("LIB/Tessivo.ini")));
}

TEST_F(ProgramProcess, TheHelpTellsUsageOptionsEffectsAndStatusesInThatOrderAsTheManualDoes)
{
    // --help wins over the other options and exits 0.
    ASSERT_EQ(run({"--text", "Hi", "--help"}), 0);
    const QString help = out;
    const qsizetype usage = help.indexOf("Usage: tessivo"), options = help.indexOf("\nOptions:\n"),
                    effects = help.indexOf("\nEffects,"), pictures = help.indexOf(":PATH:"),
                    statuses = help.indexOf("\nExit status:\n");
    EXPECT_EQ(usage, 0);
    EXPECT_LT(usage, options);
    EXPECT_LT(options, effects);
    EXPECT_LT(effects, pictures);
    EXPECT_LT(pictures, statuses);
    EXPECT_TRUE(help.contains("6 All display")) << "effects are numbered from 0";
    // arg(status, 2) pads to two characters, so status 5 must appear as "\n   5  ", each status on
    // its own line of the list.
    for (int status = 0; status <= cli::kCannotWrite; ++status)
        EXPECT_TRUE(help.contains(QStringLiteral("\n  %1  ").arg(status, 2))) << status;

    QFile manual(QStringLiteral(TESSIVO_SOURCE_DIR "/packaging/tessivo.1"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    // Man pages write a hyphen as "\-", so those are undone before options are searched for.
    const QString page = QString::fromUtf8(manual.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    QSet<QString> known;
    for (const OptionInfo &option : knownOptions()) {
        known << QString::fromLatin1(option.name);
        EXPECT_TRUE(help.contains(QLatin1StringView(option.name))) << option.name;
        EXPECT_TRUE(page.contains(QLatin1StringView(option.name))) << option.name << " is not in the manual";
        // Each known option, given an argument "x", must not be answered with an "Unknown" error.
        EXPECT_FALSE(parseCommandLine({"tessivo", QString::fromLatin1(option.name), "x"}).error.startsWith("Unknown"))
            << option.name << " is not read";
    }
    // Every option the help and the manual speak of is one the program reads.
    const QRegularExpression mentioned(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*[a-z]"));
    for (const QString &text : {help, page})
        for (const QRegularExpressionMatch &match : mentioned.globalMatch(text))
            EXPECT_TRUE(known.contains(match.captured())) << match.captured().toStdString();
    EXPECT_TRUE(page.contains("--animation"));
    for (int status = 0; status <= cli::kCannotWrite; ++status)
        EXPECT_TRUE(page.contains(QStringLiteral(".B %1\n").arg(status))) << "status " << status << " in the manual";

    ASSERT_EQ(run({"--effects"}), 0);
    // Both lists are numbered from 0, and at 0 they start with the names shown.
    EXPECT_TRUE(out.startsWith("Opening effects:\n  0  Left to Right\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("Closing effects:\n  0  From right to left\n"));
    ASSERT_EQ(run({"--effects", "--json"}), 0);
    const QJsonObject lists = QJsonDocument::fromJson(out.toUtf8()).object();
    // The JSON form has four middle effects, and opening 6 is named "All display".
    EXPECT_EQ(lists["middle"].toArray().size(), 4);
    EXPECT_EQ(lists["opening"].toArray()[6].toObject()["name"].toString(), "All display");
}

TEST_F(ProgramProcess, NothingIsDroppedInSilence)
{
    // A row that runs out of room: an error, and no file.
    EXPECT_EQ(run({"--led", "11", "--text", QString(14, QChar(0x4E2D)), "--save", path("full.LDAT")}), cli::kRowFull);
    EXPECT_TRUE(err.startsWith(QString::fromUtf8("tessivo: row 1: does not fit from \"中\" (U+4E2D), character ")))
        << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("full.LDAT")));
    // Characters without a glyph are named every time; --strict makes them an error.
    const QString text = QString::fromUtf8("A中\tB😀😀");
    EXPECT_EQ(run({"--led", "7", "--text", text, "--save", path("seven.LDAT")}), cli::kOk);
    EXPECT_EQ(err, QString::fromUtf8("tessivo: row 1: no glyph in the glyph files at 7 LEDs for \"中\" (U+4E2D), "
                                     "U+0009, \"😀\" (U+1F600), \"😀\" (U+1F600); left out\n"));
    EXPECT_EQ(ReadProject(path("seven.LDAT"))->count(0), 2);
    // At 16 LEDs U+4E2D has a glyph, so three entries are kept and only the tab and the emoji are
    // named.
    EXPECT_EQ(run({"--led", "16", "--text", text, "--save", path("sixteen.LDAT")}), cli::kOk);
    EXPECT_TRUE(err.contains("at 16 LEDs for U+0009, \"😀\" (U+1F600), \"😀\" (U+1F600); left out")) << err.toStdString();
    EXPECT_EQ(ReadProject(path("sixteen.LDAT"))->count(0), 3);
    // --strict makes the same text an error, and no file is written.
    EXPECT_EQ(run({"--strict", "--led", "16", "--text", text, "--save", path("strict.LDAT")}), cli::kRowFull);
    EXPECT_TRUE(err.contains("U+0009 (strict)")) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("strict.LDAT")));
    // A font that is not installed is not quietly another.
    EXPECT_EQ(run({"--font", "No Such Font Family", "--text", "Hi", "--save", path("font.LDAT")}), cli::kNoFont);
    EXPECT_EQ(err, "tessivo: font \"No Such Font Family\": no installed font family of that name "
                   "(fc-list : family lists them)\n");
    // An installed family is found by a name in lower case; this case needs DejaVu Sans on the
    // machine.
    EXPECT_EQ(run({"--font", "dejavu sans", "--text", "Hi", "--save", path("font.LDAT")}), cli::kOk) << err.toStdString();
}

TEST_F(ProgramProcess, OneCauseHasOneStatusAndOnlyOurLinesReachStandardError)
{
    // Empty text with each output gives kNoData and one line. --send takes no path, so only --save
    // and --animation get one.
    for (const char *output : {"--send", "--save", "--animation"}) {
        QStringList arguments{"--text", "", output};
        if (QLatin1StringView(output) != QStringLiteral("--send"))
            arguments << path("empty.out");
        EXPECT_EQ(run(arguments), cli::kNoData) << output;
        expectOwnLinesOnly(output);
        EXPECT_TRUE(err.startsWith("tessivo: no row of the message holds a character")) << err.toStdString();
    }
    // Every reason a picture cannot be read is named, as a project's is.
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.png"));
    ASSERT_TRUE(makeFifo(path("pipe.png")));
    QImage square(8, 8, QImage::Format_RGB32);
    square.fill(Qt::black);
    ASSERT_TRUE(square.save(path("whole.png")));
    QFile whole(path("whole.png"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    ASSERT_TRUE(writeBytes(path("cut.png"), whole.readAll().left(60)));
    const std::pair<const char *, const char *> reasons[] = {
        {"none.png", "no such file"},
        {"folder.png", "is a folder, not a picture"},
        {"pipe.png", "not a regular file (a pipe, socket or device)"},
        {"cut.png", "not a picture that can be read, or damaged"},
    };
    for (const auto &[name, reason] : reasons) {
        // Each picture reason gives kBadPicture and exactly one line, prefixed with the row.
        EXPECT_EQ(run({"--text", ":" + path(name) + ":", "--save", path("p.LDAT")}), cli::kBadPicture) << name;
        EXPECT_EQ(err, QStringLiteral("tessivo: row 1: %1: %2\n").arg(path(name), reason)) << name;
    }
    // A save into a folder that does not exist gives kCannotWrite, with only the program's own
    // lines on standard error.
    EXPECT_EQ(run({"--text", "x", "--save", path("missing-folder/x.LDAT")}), cli::kCannotWrite);
    expectOwnLinesOnly("unwritable");
    // The report library that cannot be loaded is told as ours.
    ASSERT_TRUE(QFile::remove(path("LIB/libMorvUSB.so")));
    // Without its report library, --send names the missing library and gives kNoDisplay.
    EXPECT_EQ(run({"--text", "x", "--send"}), cli::kNoDisplay);
    EXPECT_TRUE(err.startsWith("tessivo: Can't Load LIB/libMorvUSB.so\n")) << err.toStdString();
    expectOwnLinesOnly("no report library");
    // Saving needs no display, so the library is not even looked for.
    EXPECT_EQ(run({"--text", "x", "--save", path("x.LDAT")}), cli::kOk);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
}

TEST_F(ProgramProcess, AnAnimationIsOneWholePassWithItsLedsInTheColourAsked)
{
    ASSERT_EQ(run({"--text", "Hi", "--animation", path("one.gif")}), cli::kOk) << err.toStdString();
    QImageReader one(path("one.gif"));
    // A whole pass has more frames than the pause alone, by more than ten.
    EXPECT_GT(one.imageCount(), sim::kPauseTicks + 10);
    ASSERT_EQ(run({"--open", "all-display", "--text", "Hi", "--animation", path("red.gif"), "--color", "red"}), cli::kOk)
        << err.toStdString();
    QImageReader red(path("red.gif"));
    const QImage first = red.read().convertToFormat(QImage::Format_ARGB32);
    int dots = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            // Any dot close to red must be exactly pure red, so a dot mixed towards red in a frame
            // fails here.
            EXPECT_FALSE(qRed(p) > 200 && qGreen(p) < 40 && qBlue(p) < 40 && p != qRgb(255, 0, 0))
                << "a dot near red but not red at " << x << "," << y;
            dots += p == qRgb(255, 0, 0);
        }
    // More than 20 pure red pixels in the first frame show that all display lights the row at
    // once.
    EXPECT_GT(dots, 20) << "all display shows the row in the first frame";
}

TEST_F(ProgramProcess, ADumpReadsStandardInputAndWritesTextAsTextIsGiven)
{
    QImage square(6, 16, QImage::Format_RGB32);
    square.fill(Qt::black);
    ASSERT_TRUE(square.save(path("logo.png")));
    // The text holds quotes, a backslash, a doubled colon and a picture path, so --dump has to
    // write each back the way it was given.
    ASSERT_EQ(run({"--led", "16", "--text", "say \"a\\b\":: :" + path("logo.png") + ":!", "--save", path("d.LDAT")}),
              cli::kOk)
        << err.toStdString();
    QFile project(path("d.LDAT"));
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    const QByteArray bytes = project.readAll();
    ASSERT_EQ(run({"--dump", "-"}, bytes), cli::kOk) << err.toStdString();
    // The text dump quotes and escapes the row, and the picture shows as ":picture:".
    EXPECT_TRUE(out.contains("Row 1: \"say \\\"a\\\\b\\\":: :picture:!\"")) << out.toStdString();
    ASSERT_EQ(run({"--dump", "-", "--json"}, bytes), cli::kOk);
    const QJsonObject json = QJsonDocument::fromJson(out.toUtf8()).object();
    // JSON holds the same text with JSON's own escaping only.
    EXPECT_EQ(json["rows"].toArray()[0].toObject()["text"].toString(), "say \"a\\b\":: :picture:!");
    EXPECT_EQ(run({"--dump", "-"}, "garbage"), cli::kOpenError);
}

TEST_F(ProgramProcess, AMessageFileRoundTripsThroughDumpFromAndSave)
{
    QImage picture(9, 16, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 2; y < 14; ++y)
        picture.setPixel(y % 9, y, qRgb(0, 0, 0));
    ASSERT_TRUE(picture.save(path("slash.png")));
    for (const char *led : {"7", "11", "16"}) {
        // The message has two rows, each --text starting a row, with a middle effect, a symbol and
        // a picture, made at each LED type.
        ASSERT_EQ(run({"--led", led, "--middle", "3", "--text", "a::b:heart:", "--open", "6", "--close", "6", "--text",
                       ":" + path("slash.png") + ": x", "--save", path("made.LDAT")}),
                  cli::kOk)
            << err.toStdString();
        ASSERT_EQ(run({"--dump", path("made.LDAT"), "--json"}), cli::kOk) << err.toStdString();
        EXPECT_TRUE(out.contains("\"text\": \"a::b:heart:\"")) << out.toStdString();
        // From standard input, saved again: the same bytes.
        ASSERT_EQ(run({"--from", "-", "--save", path("again.LDAT")}, out.toUtf8()), cli::kOk) << err.toStdString();
        QFile made(path("made.LDAT")), again(path("again.LDAT"));
        ASSERT_TRUE(made.open(QIODevice::ReadOnly) && again.open(QIODevice::ReadOnly));
        EXPECT_EQ(made.readAll(), again.readAll()) << led << " LEDs";
    }
    // A message file's errors name the file and the place, with their statuses.
    QFile file(path("m.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"version\": 1,\n \"rows\": [{\"text\": \"a\" \"b\"}]}");
    file.close();
    EXPECT_EQ(run({"--from", path("m.json"), "--preview"}), cli::kOpenError);
    EXPECT_TRUE(err.startsWith("tessivo: " + path("m.json") + ": line 2, column ")) << err.toStdString();
    // --from takes no --text, --led or effects: the file says them.
    EXPECT_EQ(run({"--from", path("m.json"), "--led", "7", "--preview"}), cli::kUsage);
    EXPECT_EQ(run({"--from", path("m.json"), "--text", "x", "--preview"}), cli::kUsage);
}

TEST_F(ProgramProcess, APreviewWithoutATerminalIsPlainAndWhole)
{
    // Standard output here is a pipe, not a terminal, so the preview uses '#' and '.' and is never
    // cut. Twenty W's make one heading and seven LED lines.
    ASSERT_EQ(run({"--led", "7", "--text", QString(20, u'W'), "--preview"}), cli::kOk) << err.toStdString();
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8) << out.toStdString();
    EXPECT_EQ(lines[0], "Row 1: Left to Right, From right to left");
    for (int y = 1; y < 8; ++y) {
        EXPECT_TRUE(QRegularExpression("^  [#.]+$").match(lines[y]).hasMatch()) << lines[y].toStdString();
        EXPECT_GT(lines[y].size(), 100) << "not cut to any width";
    }
    // With --send as well, the rows go to standard output and the sending to its error.
    EXPECT_EQ(run({"--text", "Hi", "--preview", "--send"}), cli::kNoDisplay);
    EXPECT_TRUE(out.startsWith("Row 1:")) << out.toStdString();
    EXPECT_TRUE(err.startsWith("tessivo: no display answers")) << err.toStdString();
    // The symbols' list, and as JSON.
    ASSERT_EQ(run({"--symbols"}), cli::kOk);
    // Each symbol's line gives its name and then its codes, as the JSON form below gives them by
    // LED type; ":heart:" has 18 at 7 LEDs.
    EXPECT_TRUE(QRegularExpression("\n  :heart: +18 +1\n").match(out).hasMatch()) << out.toStdString();
    ASSERT_EQ(run({"--symbols", "--json"}), cli::kOk);
    const QJsonArray symbols = QJsonDocument::fromJson(out.toUtf8()).array();
    ASSERT_FALSE(symbols.isEmpty());
    EXPECT_EQ(symbols[0].toObject()["name"].toString(), "heart");
    EXPECT_EQ(symbols[0].toObject()["codes"].toObject()["7"].toInt(), 18);
}

} // namespace
} // namespace tessivo::test
