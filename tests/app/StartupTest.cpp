// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/TessivoApp.h"
#include "document/MessageDocument.h"
#include "glyphs/GlyphFiles.h"
#include "main/TessivoDlg.h"
#include "rows/LedType.h"
#include "settings/IniFile.h"
#include "support/FileTraps.h"
#include "support/VirtualDisplay.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tessivo;

namespace {

// A program folder with an empty LIB beside it, and an application object whose
// message boxes and main window are recorded instead of shown.
class Startup : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder as the program folder, and the override makes the
    // settings resolve to its LIB/Tessivo.ini, which is writable and has no installed marker.
    void SetUp() override
    {
        QDir(dir.path()).mkdir("LIB");
        app = std::make_unique<CTessivoApp>();
        app->moduleFolderOverride = dir.path();
        // Each platform message is recorded as "caption: text", the form the expected lists use.
        app->platformMessage = [this](const QString &text, const QString &caption) {
            messages << caption + ": " + text;
        };
        // Counting instead of showing the window keeps start-up from waiting on a user; tests that
        // need checks replace this with their own callback.
        app->runMainWindow = [this] { ++windowRuns; };
    }

    QString iniPath() const { return dir.path() + "/LIB/Tessivo.ini"; }
    void writeIni(const QByteArray &bytes) const
    {
        QFile file(iniPath());
        // ASSERT in a void helper leaves only the helper, not the test, when the file cannot be
        // opened.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readIni() const
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Every start-up test expects InitInstance to answer false and ExitInstance 0, with the checks
    // on the running program placed in runMainWindow.
    void run()
    {
        EXPECT_FALSE(app->InitInstance());
        EXPECT_EQ(app->ExitInstance(), 0);
    }

    QTemporaryDir dir;
    std::unique_ptr<CTessivoApp> app;
    QStringList messages;
    int windowRuns = 0;
};

} // namespace

// With neither a settings file nor libMorvUSB.so in LIB, the defaults apply and the two library
// messages appear in the order expected below.
TEST_F(Startup, WithoutSettingsOrLibraryTheDefaultsApplyAndTheFileIsWritten)
{
    bool checked = false;
    app->runMainWindow = [&] {
        const Settings &state = app->settings();
        const MessageDocument &document = *app->document();
        EXPECT_EQ(app->moduleFolder(), dir.path());
        EXPECT_EQ(app->settingsPath(), iniPath());
        EXPECT_EQ(state.LedType, ledtype::k7);
        EXPECT_EQ(document.ledType(), ledtype::k7);
        EXPECT_EQ(document.ledColor(), 0xFFu);
        EXPECT_TRUE(document.glyphSource().userFont);
        EXPECT_EQ(document.glyphSource().face, QStringLiteral("宋体"));
        EXPECT_FALSE(document.useMiddle());
        EXPECT_EQ(state.languages.name(state.languages.currentIndex()), "English");
        EXPECT_EQ(state.MakeChrWndCx, 540);
        EXPECT_EQ(state.MakeChrWndCy, 360);
        EXPECT_FALSE(app->reportLibrary().isBound());
        EXPECT_NE(app->cursor(CTessivoApp::kIBeamCursor), nullptr);
        EXPECT_EQ(app->cursor(CTessivoApp::kIBeamCursor)->shape(), Qt::IBeamCursor);
        // An unknown cursor index answers null.
        EXPECT_EQ(app->cursor(11), nullptr);
        checked = true;
    };
    run();
    EXPECT_TRUE(checked);
    EXPECT_EQ(messages, QStringList({"Information: Can't Load LIB/libMorvUSB.so",
                                     "Information: Load LIB/libMorvUSB.so file error!"}));

    const QByteArray bytes = readIni();
    // The written file begins with the UTF-16LE byte order mark.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    IniFile ini;
    ini.parse(bytes);
    const QStringList keys = {"bUserFont", "SysFont", "LedType", "LedColor", "Lang",
                              "MakeChrWndCx", "MakeChrWndCy"};
    const QStringList values = {"1", QStringLiteral("宋体"), "1", "255", "1", "540", "360"};
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(ini.value("Set", keys[i]).value_or("<missing>"), values[i]) << keys[i].toStdString();
    // LedGap11 is not among the keys written, matching WriteSettings.
    EXPECT_FALSE(ini.value("Set", "LedGap11").has_value());
    // The written file also carries the language sections the table defines, not only Set.
    EXPECT_EQ(ini.value("LangCodePage", "9").value_or(""), QStringLiteral("西班牙文,000A"));
    EXPECT_EQ(ini.value("Language", "1").value_or(""), "English");
    EXPECT_EQ(ini.value("Language", "2").value_or(""), QStringLiteral("简体中文"));
    EXPECT_EQ(ini.value("English", "C15").value_or(""), "Exit");
}

TEST_F(Startup, SettingsAreReadAndWrittenBackWithTheUsersLinesKept)
{
    // Traced through ReadSettings: LedType=3 gives 16LED, Lang=2 gives index 1 and
    // MakeChrWndCx=2000 falls back to 100, while LedGap11=9 and LedScrW11=200 reach the LED type
    // table as 4 and 180.
    QString text = "; hand-written\r\n[Set]\r\nLedType=3\r\nLedGap11=9\r\nLedScrW11=200\r\nLang=2\r\n"
                   "MakeChrWndCx=2000\r\n";
    QByteArray bytes("\xFF\xFE", 2);
    // utf16() is in host byte order, so these bytes are UTF-16LE only on a little-endian host.
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    writeIni(bytes);
    app->runMainWindow = [this] {
        MessageDocument &document = *app->document();
        EXPECT_EQ(document.ledType(), ledtype::k16);
        EXPECT_EQ(document.ledTypes()[ledtype::k11].gap, 4);
        EXPECT_EQ(document.ledTypes()[ledtype::k11].rowWidth, 180);
        EXPECT_EQ(app->settings().languages.currentIndex(), 1);
        EXPECT_EQ(app->settings().MakeChrWndCx, 100);
        // A colour changed in the session, expected back as the decimal 65280.
        document.setLedColor(0x00FF00);
    };
    run();
    IniFile ini;
    ini.parse(readIni());
    EXPECT_EQ(ini.encoding(), IniFile::Encoding::Utf16Le);
    EXPECT_EQ(ini.lines().first(), "; hand-written");
    // The table used 4, yet the user's line still says 9 because LedGap11 is never written.
    EXPECT_EQ(ini.value("Set", "LedGap11").value_or(""), "9");
    EXPECT_EQ(ini.value("Set", "LedType").value_or(""), "3");
    EXPECT_EQ(ini.value("Set", "Lang").value_or(""), "2");
    EXPECT_EQ(ini.value("Set", "LedColor").value_or(""), "65280");
    EXPECT_EQ(ini.value("Set", "MakeChrWndCx").value_or(""), "100");
}

TEST_F(Startup, ARecentProjectReachesTheSettingsAtOnceWithTheUsersLinesKept)
{
    // An 8-bit file with no byte order mark and a section of the user's own.
    writeIni("; mine\n[Set]\nLedType=2\n[Own]\nkey=value\n");
    app->runMainWindow = [this] {
        // Opening or saving a project writes the list before anything else happens,
        // so a session that ends by a kill still has it.
        app->settings().rememberProject(dir.filePath("fan.LDAT"));
        IniFile ini;
        ini.parse(readIni());
        EXPECT_EQ(ini.value("Set", "RecentProject1").value_or(""), QFileInfo(dir.filePath("fan.LDAT")).absoluteFilePath());
        EXPECT_EQ(ini.value("Set", "LastFolder").value_or(""), QFileInfo(dir.path()).absoluteFilePath());
        EXPECT_EQ(ini.lines().first(), "; mine");
        EXPECT_EQ(ini.value("Own", "key").value_or(""), "value");
        // The absence of LedColor shows that WriteProjects alone has written at this point, before
        // the full write at exit.
        EXPECT_FALSE(ini.value("Set", "LedColor").has_value()) << "only the projects are written then";
    };
    run();
}

TEST_F(Startup, AGarbledSettingsFileStillStartsAndIsRepaired)
{
    // 2000 bytes following (i*131+7) mod 256, which are not a valid settings file.
    QByteArray garbage;
    for (int i = 0; i < 2000; ++i)
        garbage.append(char((i * 131 + 7) & 0xFF));
    writeIni(garbage);
    run();
    EXPECT_EQ(windowRuns, 1);
    IniFile ini;
    ini.parse(readIni());
    // Repaired means the defaults were written, so Lang comes back as 1.
    EXPECT_EQ(ini.value("Set", "Lang").value_or(""), "1");
}

TEST_F(Startup, ACompleteReportLibraryIsBoundWithoutMessages)
{
    ASSERT_TRUE(QFile::copy(FAKE_REPORT_COMPLETE, dir.path() + "/LIB/libMorvUSB.so"));
    app->runMainWindow = [this] {
        EXPECT_TRUE(app->reportLibrary().isBound());
        // The fake library answers 1 here, showing the calls reach it.
        EXPECT_EQ(app->reportLibrary().CloseUSBDevice(nullptr), 1);
    };
    run();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(app->reportLibrary().isBound()) << "released at exit";
}

TEST_F(Startup, AnIncompleteReportLibraryIsReleasedWithOneMessage)
{
    ASSERT_TRUE(QFile::copy(FAKE_REPORT_INCOMPLETE, dir.path() + "/LIB/libMorvUSB.so"));
    app->runMainWindow = [this] { EXPECT_FALSE(app->reportLibrary().isBound()); };
    run();
    EXPECT_EQ(messages, QStringList({"Information: Load LIB/libMorvUSB.so file error!"}));
}

// Only the working directory has a library; the program folder's LIB is empty, so the same two
// messages appear as with no library at all.
TEST_F(Startup, TheLibraryIsFoundBesideTheProgramNotInTheWorkingDirectory)
{
    QTemporaryDir elsewhere;
    QDir(elsewhere.path()).mkdir("LIB");
    ASSERT_TRUE(QFile::copy(FAKE_REPORT_COMPLETE, elsewhere.path() + "/LIB/libMorvUSB.so"));
    const QString saved = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    app->runMainWindow = [this] { EXPECT_FALSE(app->reportLibrary().isBound()); };
    run();
    // The working directory is restored before the checks so that later tests start from it.
    QDir::setCurrent(saved);
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(Startup, GlyphFilesAreLoadedFromLib)
{
    // Each built-in glyph file is copied into the test's LIB, as an installation provides it.
    for (const char *name : glyphfile::kBuiltinNames)
        ASSERT_TRUE(QFile::copy(QString(TESSIVO_LIB_DIR) + "/" + name, dir.path() + "/LIB/" + name));
    app->runMainWindow = [this] {
        EXPECT_TRUE(isBuiltinLoaded(glyphfile::k7Ascii));
        EXPECT_FALSE(isUserLibraryPresent(0));
        // A letter typed into the document's first row comes from the loaded files.
        RowModel &row = app->document()->row(0);
        EXPECT_TRUE(row.AddChar('A', false));
    };
    run();
    EXPECT_FALSE(isBuiltinLoaded(glyphfile::k7Ascii)) << "released at exit";
}

// The dialog is built directly from a document, settings and links, without an application object.
TEST(MainWindow, CaptionAndLook)
{
    test::VirtualDisplay display;
    test::VirtualLinks links(display);
    Settings settings;
    MessageDocument document;
    CTessivoDlg dialog(document, settings, links);
    EXPECT_EQ(dialog.windowTitle(), "USB DATA DOWNLOAD SYSTEM [*]");
    EXPECT_EQ(dialog.objectName(), "id102");
    dialog.show();
    // The window is laid out by the events its showing posts, as on a desktop.
    QApplication::processEvents();
    const QImage picture = dialog.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    // A screenshot is saved only when TESSIVO_SCREENSHOTS names a folder.
    if (const QByteArray out = qgetenv("TESSIVO_SCREENSHOTS"); !out.isEmpty())
        picture.save(QString::fromLocal8Bit(out) + "/main-window.png");
}

namespace {

/// Runs the real main window, leaving it through its Exit as soon as it is up, and
/// answers what message boxes said while the window was still there.
QStringList exitAndListMessages(CTessivoApp &app)
{
    QStringList shown;
    // Each message box is recorded together with whether the main dialog was then the visible
    // modal widget, and is answered OK.
    setMessageBoxHandler([&shown](const QString &text, unsigned) {
        auto *dialog = qobject_cast<CTessivoDlg *>(QApplication::activeModalWidget());
        shown << text + (dialog && dialog->isVisible() ? " (window up)" : " (no window)");
        return mb::kIdOk;
    });
    // A zero timer fires only once an event loop runs, that is once the dialog is up, and then
    // leaves through its Exit.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<CTessivoDlg *>(QApplication::activeModalWidget()))
            dialog->OnExit();
    });
    // A null callback makes the application run its real main window.
    app.runMainWindow = nullptr;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.ExitInstance(), 0);
    // Clearing the handler afterwards keeps it from reaching into later tests.
    setMessageBoxHandler({});
    return shown;
}

} // namespace

TEST_F(Startup, ASettingsFileThatCannotBeReadIsNeverReplacedAndTheUserIsTold)
{
    // A folder where the file should be makes reading fail; the check below shows that it was not
    // replaced.
    ASSERT_TRUE(QDir(dir.path()).mkpath("LIB/Tessivo.ini"));  // where the file should be
    EXPECT_EQ(exitAndListMessages(*app),
              QStringList{"Settings file cannot be read, settings not saved! (window up)"});
    EXPECT_TRUE(QFileInfo(iniPath()).isDir());
}

TEST_F(Startup, ASettingsFileThatCannotBeWrittenIsReportedBeforeTheWindowCloses)
{
    // An installed program: LIB is not a folder it may write, and the configuration
    // folder cannot be made because a file stands in its place.
    QTemporaryDir program, config;
    // LIB is a plain file here, so it is no writable folder and the settings move to the
    // configuration folder.
    QFile lib(program.path() + "/LIB");
    ASSERT_TRUE(lib.open(QIODevice::WriteOnly));
    lib.close();
    // A file named Tessivo in the configuration folder keeps mkpath from making the folder there.
    QFile blocker(config.path() + "/Tessivo");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    app->moduleFolderOverride = program.path();
    const QStringList shown = exitAndListMessages(*app);
    // The previous value is restored even when the test has failed, so later tests see the same
    // environment.
    qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_TRUE(shown.contains("Write settings file error! (window up)")) << shown.join('|').toStdString();
}

TEST_F(Startup, ASettingsFileThatIsAPipeStartsAtOnceWithDefaultsAndIsLeftAlone)
{
    // A named pipe at the settings path.
    ASSERT_TRUE(test::makeFifo(iniPath()));
    // Reading the pipe would wait for a writer for ever, before any window.
    EXPECT_EQ(exitAndListMessages(*app),
              QStringList{"Settings file cannot be read, settings not saved! (window up)"});
    // Neither a regular file nor a link has replaced the pipe.
    EXPECT_FALSE(QFileInfo(iniPath()).isFile());
    EXPECT_FALSE(QFileInfo(iniPath()).isSymLink());
}

TEST_F(Startup, SettingsThatCannotBeWrittenWholeKeepTheOldFileAndTheUserIsTold)
{
    // The user's own sections and comments, and room for the first bytes only: the write
    // at exit stops in the middle, as on a full disk.
    QByteArray own = "; my notes\r\n[Mine]\r\nkeep=this\r\n";
    // Forty extra sections make the file large enough that half its size cannot hold the rewritten
    // file.
    for (int k = 0; k < 40; ++k)
        own += "[Lang" + QByteArray::number(k) + "]\r\nName=Language " + QByteArray::number(k) + "\r\n";
    writeIni(own);
    const QStringList shown = [&] {
        // The size limit lasts only as long as the lambda, so the write at exit is cut off while
        // the file is read back afterwards.
        test::FileSizeLimit limit(rlim_t(own.size() / 2));
        return exitAndListMessages(*app);
    }();
    EXPECT_TRUE(shown.contains("Write settings file error! (window up)")) << shown.join('|').toStdString();
    EXPECT_EQ(readIni(), own);
    // LIB holds only the old file, so no partly written file is left beside it.
    EXPECT_EQ(QDir(dir.path() + "/LIB").entryList(QDir::Files | QDir::Hidden), QStringList{"Tessivo.ini"});
}
