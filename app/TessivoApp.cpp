// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/TessivoApp.h"

#include "cli/Arguments.h"
#include "cli/ScriptRunner.h"
#include "document/DocumentSettings.h"
#include "document/MessageDocument.h"
#include "glyphs/GlyphFiles.h"
#include "main/TessivoDlg.h"
#include "settings/IniFile.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace tessivo {

// Nothing is loaded here; startCommon, called by InitInstance or RunCommandLine, fills the folders
// and settings and sets started_.
CTessivoApp::CTessivoApp() = default;

// The document goes first, then the report library is unloaded, but only if a start loaded it and
// neither finishCommandLine, ExitInstance nor a failed bind unloaded it already.
CTessivoApp::~CTessivoApp()
{
    document_.reset();
    if (reportLibrary_.isLoaded())
        reportLibrary_.unload();
}

// A path relative to the program folder: loadReportLibrary joins it to moduleFolder_ and also puts
// it in place of %s in its messages.
QString CTessivoApp::reportLibraryName() { return QStringLiteral("LIB/libMorvUSB.so"); }

// Both kinds of start call this first, so the application's names are set before the settings
// location is resolved or anything else runs.
void CTessivoApp::setNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("QorlSoft"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessivo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSIVO_VERSION));
}

void CTessivoApp::startCommon(bool withReportLibrary)
{
    setNames();

    // An empty override means the executable's own folder; tests set it to point the program at a
    // folder of their own.
    moduleFolder_ = moduleFolderOverride.isEmpty() ? QCoreApplication::applicationDirPath()
                                                   : moduleFolderOverride;
    const SettingsLocation location = resolveSettingsLocation(moduleFolder_);
    // Every write goes to writePath; readPath is where the settings were read from, and the write
    // methods fall back to it to seed a missing file.
    settingsPath_ = location.writePath;
    settingsReadPath_ = location.readPath;
    // From here ExitInstance will write the settings back, even if the report library then fails
    // to load.
    started_ = true;

    if (withReportLibrary)
        loadReportLibrary();

    // The load status is not checked; the languages are read before the other settings, both from
    // this one parsed file.
    IniFile ini;
    ini.load(settingsReadPath_);
    settings_.languages.ReadLanguages(ini);
    settings_.ReadSettings(ini);
}

// The order matters: startCommon fills moduleFolder_ and settings_, which the glyph path and
// documentFromSettings then use. The answer is always false, once the window has ended.
bool CTessivoApp::InitInstance()
{
    CTessivoDlg::installAccessibility();
    startCommon();
    fillCursorTable();
    LoadGlyphFiles(std::filesystem::path((moduleFolder_ + QStringLiteral("/LIB")).toStdString()));
    reportGlyphFiles();
    document_ = documentFromSettings(settings_);
    // The recent projects reach the file as they change: a session that is killed keeps
    // them.
    const QMetaObject::Connection remembering =
        QObject::connect(&settings_, &Settings::projectsChanged, &settings_, [this] { WriteRecentProjects(); });

    // A test's runMainWindow takes the place of the dialog; in that case no link drivers are made.
    if (runMainWindow) {
        runMainWindow();
    } else {
        // The drivers are built from report_, so they see only the entry points that
        // loadReportLibrary bound.
        drivers_ = makeSystemLinkDrivers(report_);
        CTessivoDlg dialog(*document_, settings_, driversOverride ? *driversOverride : *drivers_);
        // The settings are written while the window is still there to say it failed.
        QObject::connect(&dialog, &CTessivoDlg::exiting, &dialog, [this, &dialog] {
            const QString message = settingsWriteMessage(WriteSettingsFile());
            if (!message.isEmpty())
                ShowMessage(message, &dialog, mb::kOk | mb::kIconStop);
        });
        // The project opens once the window is up, so that its messages have a parent.
        if (!projectToOpen.isEmpty())
            QTimer::singleShot(0, &dialog, [this, &dialog] { dialog.OpenProjectFile(projectToOpen); });
        // exec blocks until the window ends; the lambdas above hold a reference to dialog, which
        // they may use only while this scope is alive.
        dialog.exec();
    }
    // Disconnected so that no later change to the project list writes the file after the window is
    // gone.
    QObject::disconnect(remembering);
    return false;
}

int CTessivoApp::RunCommandLine(const CommandLine &line)
{
    QTextStream stdOut(stdout), stdErr(stderr);
    QTextStream &out = outOverride ? *outOverride : stdOut;
    QTextStream &err = errOverride ? *errOverride : stdErr;
    setNames();
    // When RunWithoutStartUp answers a status, the run ends here: nothing is loaded and no
    // settings path is resolved.
    if (const std::optional<int> status = RunWithoutStartUp(line, out, err))
        return *status;

    // Without a window, what would be a message box is a line on standard error (for
    // this run only: the stream does not outlive it).
    const bool ownMessages = !platformMessage;
    // A handler is installed only when none was given, and only that one is cleared afterwards; it
    // holds a reference to err, so it must not outlive this call.
    if (ownMessages)
        platformMessage = [&err](const QString &text, const QString &) {
            err << QStringLiteral("tessivo: ") << text << '\n';
            err.flush();
        };
    // Only the work that reaches a display loads the report library.
    startCommon(reachesDisplay(line));
    drivers_ = makeSystemLinkDrivers(report_);
    // Colour (or the terminal flag) is on only when no test stream replaces standard error and
    // standard error is a terminal.
    const ScriptContext context{settings_,
                                moduleFolder_ + QStringLiteral("/LIB"),
                                driversOverride ? *driversOverride : *drivers_,
                                out,
                                err,
                                !errOverride && isatty(fileno(stderr)),
                                inputOverride,
                                previewOverride};
    const int status = RunScriptWork(line, context);
    if (ownMessages)
        platformMessage = nullptr;
    // started_ becomes false here, so a later ExitInstance writes no settings for a script's run.
    finishCommandLine();
    return status;
}

void CTessivoApp::finishCommandLine()
{
    // A script's run leaves the user's settings as they are.
    document_.reset();
    drivers_.reset();
    report_ = ReportLibrary{};
    if (reportLibrary_.isLoaded())
        reportLibrary_.unload();
    started_ = false;
}

// Five built-in files and two user libraries make the total of 7 in the final line; with one
// built-in damaged, it reads "6 of 7".
void CTessivoApp::reportGlyphFiles()
{
    QTextStream err(stderr);
    int found = 0;
    for (int file = 0; file < 5; ++file) {
        if (isBuiltinLoaded(file))
            ++found;
        else
            err << QStringLiteral("tessivo: glyph file LIB/%1 is missing or damaged\n")
                       .arg(QLatin1StringView(glyphfile::kBuiltinNames[file]));
    }
    for (int library = 0; library < 2; ++library) {
        if (isUserLibraryPresent(library))
            ++found;
        else
            err << QStringLiteral("tessivo: glyph file LIB/%1 is missing\n")
                       .arg(QLatin1StringView(glyphfile::kUserNames[library]));
    }
    // A run that only measures or checks start-up says what it found.
    if (qEnvironmentVariableIsSet("TESSIVO_EXIT_WHEN_SHOWN"))
        err << QStringLiteral("tessivo: started with %1 of 7 glyph files from %2/LIB, settings in %3\n")
                   .arg(found)
                   .arg(moduleFolder_, settingsPath_);
}

// report_ is emptied first, so a failed bind leaves no entry points from an earlier load.
void CTessivoApp::loadReportLibrary()
{
    report_ = ReportLibrary{};
    const auto show = [this](const QString &format) {
        const QString text = QString(format).replace(QStringLiteral("%s"), reportLibraryName());
        if (platformMessage)
            platformMessage(text, QStringLiteral("Information"));
        else
            QMessageBox::information(nullptr, QStringLiteral("Information"), text);
    };

    reportLibrary_.setFileName(moduleFolder_ + u'/' + reportLibraryName());
    // A failed load does not return: isLoaded is false below, nothing is bound, and the user sees
    // a second message as well.
    if (!reportLibrary_.load())
        show(QStringLiteral("Can't Load %s"));

    ReportLibrary bound;
    if (reportLibrary_.isLoaded()) {
        bound.OpenUSBDevice = reinterpret_cast<ReportLibrary::OpenFn>(reportLibrary_.resolve("OpenUSBDevice"));
        bound.CloseUSBDevice = reinterpret_cast<ReportLibrary::CloseFn>(reportLibrary_.resolve("CloseUSBDevice"));
        bound.WriteUSB = reinterpret_cast<ReportLibrary::WriteFn>(reportLibrary_.resolve("WriteUSB"));
        bound.ReadUSB = reinterpret_cast<ReportLibrary::ReadFn>(reportLibrary_.resolve("ReadUSB"));
    }
    // Only a set that isBound accepts is kept; otherwise the library is unloaded and report_ stays
    // empty.
    if (!bound.isBound()) {
        show(QStringLiteral("Load %s file error!"));
        if (reportLibrary_.isLoaded())
            reportLibrary_.unload();
        return;
    }
    report_ = bound;
}

void CTessivoApp::fillCursorTable()
{
    // Every slot is emptied first, so a slot that no call below names answers nullptr from
    // cursor().
    cursors_.fill(std::nullopt);
    const auto put = [this](std::initializer_list<int> slotNumbers, Qt::CursorShape shape) {
        for (int slot : slotNumbers)
            cursors_[size_t(slot)] = QCursor(shape);
    };
    // Slots given together share a shape: slots 0 and 2 both get the falling-diagonal resize
    // cursor.
    put({0, 2}, Qt::SizeFDiagCursor);
    put({1, 3}, Qt::SizeBDiagCursor);
    put({4, 6}, Qt::SizeVerCursor);
    put({5, 7}, Qt::SizeHorCursor);
    // The glyph editor's own cursors: the move, copy and cross-hair shapes until it
    // brings pictures of its own.
    put({8, 12}, Qt::SizeAllCursor);
    put({9, 13}, Qt::DragCopyCursor);
    put({10, 14}, Qt::CrossCursor);
    put({15}, Qt::ArrowCursor);
    put({kIBeamCursor}, Qt::IBeamCursor);
    put({17, 18, 19, 20, 21}, Qt::CrossCursor);
}

const QCursor *CTessivoApp::cursor(int slot) const
{
    // Out-of-range slots, such as -1 or kCursorSlots, and empty slots give nullptr rather than an
    // index fault.
    if (slot < 0 || slot >= kCursorSlots || !cursors_[size_t(slot)])
        return nullptr;
    return &*cursors_[size_t(slot)];
}

CTessivoApp::SettingsWrite CTessivoApp::WriteSettingsFile()
{
    // Set before the attempt, so even a failed write stops ExitInstance from writing again after
    // the window's exit handler has tried.
    settingsWritten_ = true;
    if (document_)
        settingsFromDocument(*document_, settings_);
    // Values are merged into the file as it is now, so lines a user added while the
    // program ran survive; the file is replaced in one step.
    IniFile ini;
    IniFile::Status status = ini.load(settingsPath_);
    if (status == IniFile::Status::Missing && settingsReadPath_ != settingsPath_)
        status = ini.load(settingsReadPath_);  // the copy beside the program seeds it
    // Nothing is saved in this case, so a file that exists but cannot be read is never
    // overwritten.
    if (status == IniFile::Status::Unreadable)
        return SettingsWrite::Unreadable;
    settings_.WriteSettings(ini);
    LanguageTable::WriteLangCodePage(ini);
    settings_.languages.WriteLanguages(ini);
    // The settings, the code-page list and the languages are merged in that order into the same
    // loaded file, then saved once.
    return ini.save(settingsPath_) ? SettingsWrite::Written : SettingsWrite::Failed;
}

CTessivoApp::SettingsWrite CTessivoApp::WriteRecentProjects()
{
    IniFile ini;
    IniFile::Status status = ini.load(settingsPath_);
    if (status == IniFile::Status::Missing && settingsReadPath_ != settingsPath_)
        status = ini.load(settingsReadPath_);
    if (status == IniFile::Status::Unreadable)
        return SettingsWrite::Unreadable;
    settings_.WriteProjects(ini);
    if (!ini.save(settingsPath_))
        return SettingsWrite::Failed;
    // The change is marked as written only after a successful save; settingsWritten_ is left
    // alone, so the exit still writes everything.
    settings_.projectsWritten();
    return SettingsWrite::Written;
}

QString CTessivoApp::settingsWriteMessage(SettingsWrite result)
{
    switch (result) {
    case SettingsWrite::Unreadable: return QStringLiteral("Settings file cannot be read, settings not saved!");
    case SettingsWrite::Failed: return QStringLiteral("Write settings file error!");
    // Written falls into default, so success gives an empty string, which callers take as "no
    // message".
    default: return {};
    }
}

int CTessivoApp::ExitInstance()
{
    // A command-line run has set started_ back to false, and a window whose exit already wrote the
    // settings has set settingsWritten_, so in both cases nothing is written here.
    if (started_ && !settingsWritten_) {
        const QString message = settingsWriteMessage(WriteSettingsFile());
        if (!message.isEmpty())
            ShowMessage(message, nullptr, mb::kOk | mb::kIconStop);
    }

    cursors_.fill(std::nullopt);
    document_.reset();
    drivers_.reset();
    FreeGlyphFiles();
    report_ = ReportLibrary{};
    if (reportLibrary_.isLoaded())
        reportLibrary_.unload();
    // Both flags are reset, so the object can start again as if it were new.
    started_ = false;
    settingsWritten_ = false;
    return 0;
}

} // namespace tessivo
