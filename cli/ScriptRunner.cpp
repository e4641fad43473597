// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/ScriptRunner.h"

#include "cli/Arguments.h"
#include "cli/Compose.h"
#include "cli/Help.h"
#include "cli/ScriptWork.h"
#include "document/DeviceImageBuilder.h"
#include "document/DocumentSettings.h"
#include "document/MessageDocument.h"
#include "document/ProjectFile.h"
#include "glyphs/GlyphFiles.h"
#include "preview/AnimationGif.h"
#include "preview/Simulation.h"
#include "preview/FanPicture.h"

#include <QTextStream>
#include <filesystem>

namespace tessivo {

namespace {

/// The glyph files for the work's length: loaded as it starts, freed as it ends.
class GlyphFilesLoaded {
public:
    // The folder's QString becomes a std::filesystem path through toStdString(); the files stay
    // loaded until the destructor frees them.
    explicit GlyphFilesLoaded(const QString &folder)
    {
        LoadGlyphFiles(std::filesystem::path(folder.toStdString()));
    }
    ~GlyphFilesLoaded() { FreeGlyphFiles(); }
    // Copying is deleted, so each load is freed by exactly one destructor.
    GlyphFilesLoaded(const GlyphFilesLoaded &) = delete;
    GlyphFilesLoaded &operator=(const GlyphFilesLoaded &) = delete;
};

// A style given in the context is used as it is; otherwise one is worked out from standard output
// and line.ascii.
PreviewStyle previewStyleOf(const CommandLine &line, const ScriptContext &context)
{
    return context.previewStyle ? *context.previewStyle : previewStyleForOutput(line.ascii);
}

/// --text or --from: the message composed, then shown, saved, played or sent.
int composeAndDeliver(const CommandLine &line, const ScriptContext &context)
{
    // The glyphs come as typing finds them: from the glyph files, or the installed font.
    const GlyphFilesLoaded glyphs(context.glyphFolder);
    // Each composed message gets a document of its own, freed when this function returns.
    const std::unique_ptr<MessageDocument> document = documentFromSettings(context.settings);
    QTextStream &err = context.err;
    // --from takes precedence: a non-empty `from` opens that message file. Otherwise the --text
    // rows in line.message are typed.
    int status = line.from.isEmpty() ? ComposeMessage(line.message, line.strict, *document, err)
                                     : OpenMessageArgument(line.from, line.strict, *document, err, context.input);
    // The preview prints only when composing succeeded, and before any delivery, so it still shows
    // when sending later fails.
    if (status == cli::kOk && line.preview)
        PrintPreview(*document, context.out, previewStyleOf(line, context));
    // --save wins over --animation when both are given; `file` is empty when neither is.
    const QString file = !line.saveTo.isEmpty() ? line.saveTo : line.animationTo;
    // --send is tested before any file, so with --send set nothing is saved or written as a GIF.
    if (status != cli::kOk || (file.isEmpty() && !line.sendComposed)) {
        // Composed only to be shown, or stopped.
    } else if (line.sendComposed) {
        status = SendDocumentFromScript(*document, context.drivers, err, context.interactive, line.quiet,
                                        {line.device, line.allDevices});
    } else if (DeviceImageLength(*document) == 0) {
        // A message with nothing in it is refused as Send refuses it.
        err << QStringLiteral("tessivo: no row of the message holds a character: nothing to %1\n")
                   .arg(line.saveTo.isEmpty() ? QStringLiteral("play") : QStringLiteral("save"));
        // The verb in the error line above is "play" when the target is an animation and "save"
        // for a project file.
        status = cli::kNoData;
    } else if (!line.saveTo.isEmpty() ? !WriteProject(file, *document)
                                       : !WriteAnimationGif(file, *document, pictures::fanFrontView(sim::kFrameSize),
                                                            line.ledColor.value_or(document->ledColor()))) {
        // A failed project write and a failed GIF write give the same line and kCannotWrite. The
        // GIF takes line.ledColor when it is set, and the document's LED colour otherwise.
        err << QStringLiteral("tessivo: %1: cannot be written: Write file error!\n").arg(file);
        status = cli::kCannotWrite;
    }
    err.flush();
    return status;
}

} // namespace

// Help, version, effects and symbols print and answer kOk. Error prints its text and answers the
// line's status, adding the --help hint only for usage errors. Window answers kUsage, and every
// other mode answers nothing, leaving the work to RunScriptWork once the program has started.
std::optional<int> RunWithoutStartUp(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    switch (line.mode) {
    case CommandLine::Mode::Help: out << commandLineHelp(); break;
    case CommandLine::Mode::Version: out << versionText(); break;
    case CommandLine::Mode::Effects: PrintEffects(out, line.json); break;
    case CommandLine::Mode::Symbols: PrintSymbols(out, line.json); break;
    case CommandLine::Mode::Error:
        err << QStringLiteral("tessivo: %1\n").arg(line.error);
        if (line.status == cli::kUsage)
            err << QStringLiteral("Try 'tessivo --help' for more information.\n");
        err.flush();
        return line.status;
    case CommandLine::Mode::Window: return cli::kUsage;
    default: return std::nullopt;
    }
    out.flush();
    return cli::kOk;
}

// A composed message reaches a display only with --send; --dump and composing without --send never
// do.
bool reachesDisplay(const CommandLine &line)
{
    return line.mode == CommandLine::Mode::Send || line.mode == CommandLine::Mode::List ||
           (line.mode == CommandLine::Mode::Compose && line.sendComposed);
}

// Modes without a case here answer kUsage. Both streams are flushed whatever the outcome.
int RunScriptWork(const CommandLine &line, const ScriptContext &context)
{
    int status = cli::kOk;
    switch (line.mode) {
    case CommandLine::Mode::List: status = ListLinks(context.drivers, context.out, line.json); break;
    case CommandLine::Mode::Dump: {
        // A message file says which rows typing their text would not give: that takes
        // the glyph files.
        std::optional<GlyphFilesLoaded> glyphs;
        // The optional holds the glyph files only for --dump --json, loaded here and freed at the
        // end of this block.
        if (line.json)
            glyphs.emplace(context.glyphFolder);
        const std::unique_ptr<MessageDocument> document = documentFromSettings(context.settings);
        status = DumpProjectFile(line.project, *document, context.out, context.err, line.json, context.input,
                                 line.preview, previewStyleOf(line, context));
        break;
    }
    case CommandLine::Mode::Compose: status = composeAndDeliver(line, context); break;
    case CommandLine::Mode::Send: {
        // The project is opened into a fresh document, then sent with the same device choice that
        // --text --send uses.
        const std::unique_ptr<MessageDocument> document = documentFromSettings(context.settings);
        status = SendProjectFile(line.project, *document, context.drivers, context.err, context.interactive,
                                 line.quiet, context.input, {line.device, line.allDevices});
        break;
    }
    default: status = cli::kUsage; break;
    }
    context.out.flush();
    context.err.flush();
    return status;
}

} // namespace tessivo
