// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/TessivoApp.h"
#include "cli/Arguments.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdlib>
#include <memory>

namespace {

/// Work for scripts says what it has to say in lines of its own: Qt's diagnostics (and
/// the image plugins' they pass on) stay off its standard error unless asked for.
void keepQuiet(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtFatalMsg)
        std::abort();
}

int runWithoutWindow(const tessivo::CommandLine &line)
{
    // The application object is large; on the heap it costs no stack pages.
    return std::make_unique<tessivo::CTessivoApp>()->RunCommandLine(line);
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const tessivo::CommandLine line = tessivo::parseCommandLine(arguments);

    // Work for scripts starts no window system: it runs where no display is.
    if (tessivo::runsWithoutWindow(line)) {
        if (qEnvironmentVariableIntValue("TESSIVO_DEBUG") == 0)
            qInstallMessageHandler(keepQuiet);
        // A message composed from texts needs fonts and pictures, not a display.
        if (tessivo::needsFonts(line)) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication application(argc, argv);
            return runWithoutWindow(line);
        }
        QCoreApplication application(argc, argv);
        return runWithoutWindow(line);
    }

    // Without a display server the window cannot open: say so, without Qt's abort.
    const bool platformGiven = arguments.contains(QStringLiteral("-platform")) ||
                               arguments.contains(QStringLiteral("--platform"));
    if (const QString problem = tessivo::windowSystemProblem(); !problem.isEmpty() && !platformGiven) {
        QTextStream(stderr) << problem << '\n';
        return tessivo::cli::kFailed;
    }

    // Qt takes its own options (-platform, -style) as it starts.
    QApplication application(argc, argv);
    const auto app = std::make_unique<tessivo::CTessivoApp>();
    app->projectToOpen = line.project;
    app->InitInstance();
    return app->ExitInstance();
}
