// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's command line, read once and strictly: a project to open in the window,
// or work without a window for scripts and cron jobs (send a project, list the displays,
// print a project, compose a message from texts). Every argument either is used or
// refuses the line with a status; an option's value is never another option's name.

#include "document/EffectNames.h"
#include "document/LedColours.h"
#include "document/MessageCompose.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace tessivo {

namespace cli {
/// Exit statuses: one for each way the work without a window can end.
enum Status : int {
    kOk = 0,
    kFailed = 1,          // a failure without a status of its own (the window: no display server)
    kUsage = 2,           // the arguments were wrong
    kOpenError = 3,       // "Open file error!"
    kNoData = 4,          // "No Data Send!": no row holds a character
    kNoDisplay = 5,       // no link answers
    kTooLarge = 6,        // "IC ROM Over"
    kConnectFailure = 7,  // "USB Device Connect Failure!!!"
    kWriteError = 8,      // "USB Write Data Error"
    kReadError = 9,       // "USB Read Data Error"
    kDeviceStatus = 10,   // the display answered with an error status
    kWriteFailure = 11,   // "USB Write Data Failure!"
    kBadEffect = 12,      // an effect no list holds
    kTooManyRows = 13,    // a thirteenth row
    kBadPicture = 14,     // a picture that cannot be read
    kRowFull = 15,        // a row over its limits, or (--strict) a character without a glyph
    kNoFont = 16,         // --font names no installed family
    kCannotWrite = 17,    // the file asked for cannot be written
};
}

struct CommandLine {
    enum class Mode { Window, Send, List, Dump, Compose, Effects, Symbols, Help, Version, Error };
    Mode mode = Mode::Window;
    QString project;     // Window: to open; Send and Dump: to read ("-" standard input)
    QString error;       // Error: what is wrong, in words
    int status = cli::kOk;  // Error: the exit status
    bool quiet = false;  // --quiet: no progress, only errors
    bool json = false;   // --json

    // Compose: the message from --text options (or from --from's file, read when the
    // work starts) and where it goes.
    MessageSpec message;
    QString from;         // --from FILE|-
    bool strict = false;  // a character left out is an error
    QString saveTo;       // --save FILE
    QString animationTo;  // --animation FILE.gif
    bool sendComposed = false;  // --send
    std::optional<uint32_t> ledColor;  // --color, 0x00BBGGRR
    bool preview = false;  // --preview: the rows' LEDs in the terminal
    bool ascii = false;    // --ascii: the preview in '#' and '.'
    // Send: the display to send to (a number of --list, or a device node), or every one.
    QString device;
    bool allDevices = false;
};

/// The arguments, the program's name first. Qt's own window options (-platform NAME,
/// -style NAME, ...) are passed over here; QApplication takes them.
CommandLine parseCommandLine(const QStringList &arguments);

/// The line that says why the window cannot open (no display server), or empty.
QString windowSystemProblem();

/// Whether the line runs without a window; then no window system is asked for.
bool runsWithoutWindow(const CommandLine &line);
/// Whether the work needs fonts and pictures (a QGuiApplication without a display).
bool needsFonts(const CommandLine &line);



/// One option the program knows, for the parser, the help and the manual alike.
struct OptionInfo {
    const char *name;       // "--send"
    const char *shortName;  // "-q", or nullptr
    const char *value;      // "FILE", or nullptr for a switch
    const char *help;       // one sentence
};
/// Every option, in the order the help lists them.
const std::vector<OptionInfo> &knownOptions();

} // namespace tessivo
