// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The work without a window, run once the program has started as a script's run starts
// it (folders, settings, the report library when the work reaches a display): --send,
// --list, --dump and composed messages; and the work that needs no start-up at all
// (help, version, the lists of effects and symbols, a wrong line).

#include "cli/Preview.h"

#include <QString>
#include <optional>

class QIODevice;
class QTextStream;

namespace tessivo {

class LinkDrivers;
class Settings;
struct CommandLine;

/// What the work runs with.
struct ScriptContext {
    const Settings &settings;  // as start-up read them; never written back
    QString glyphFolder;       // the glyph files' folder (LIB)
    LinkDrivers &drivers;
    QTextStream &out;          // lists, dumps, previews
    QTextStream &err;          // progress, warnings and errors
    bool interactive = false;  // standard error is a terminal: progress redrawn in place
    QIODevice *input = nullptr;  // instead of standard input, for "-"
    const PreviewStyle *previewStyle = nullptr;  // instead of what standard output calls for
};

/// Help, version, the effects, the symbols and a wrong line: their status, or nothing
/// for work that needs the program started.
std::optional<int> RunWithoutStartUp(const CommandLine &line, QTextStream &out, QTextStream &err);

/// Whether the work reaches a display, and so needs the report library.
bool reachesDisplay(const CommandLine &line);

/// --send, --list, --dump and a composed message; answers the exit status.
int RunScriptWork(const CommandLine &line, const ScriptContext &context);

} // namespace tessivo
