// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Compose.h"

#include "cli/ScriptWork.h"
#include "document/MessageDocument.h"
#include "document/MessageFile.h"
#include "document/OpenFile.h"

#include <QTextStream>

#include <cstdio>
#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tessivo {

namespace {

/// The image plugins' own libraries (libpng) write their complaints straight to standard
/// error, past Qt's message handler; while a picture is read it goes nowhere, so that a
/// script's standard error carries only the program's lines. TESSIVO_DEBUG=1 lets it be.
class StandardErrorMuted {
public:
    // stderr is flushed first, so text already buffered still reaches the real target. dup keeps
    // the original descriptor and dup2 points descriptor 2 at /dev/null. If open or dup fails,
    // saved_ stays -1 and nothing is changed or restored.
    StandardErrorMuted()
    {
#if defined(Q_OS_UNIX)
        if (qEnvironmentVariableIntValue("TESSIVO_DEBUG") != 0)
            return;
        std::fflush(stderr);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0)
            return;
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ >= 0)
            ::dup2(nowhere, STDERR_FILENO);
        ::close(nowhere);
#endif
    }
    // The flush sends anything written while muted to /dev/null, before the original descriptor is
    // put back and its copy closed.
    ~StandardErrorMuted()
    {
#if defined(Q_OS_UNIX)
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
#endif
    }
    // A copy would put the saved descriptor back and close it twice.
    StandardErrorMuted(const StandardErrorMuted &) = delete;
    StandardErrorMuted &operator=(const StandardErrorMuted &) = delete;

private:
    int saved_ = -1;
};

// Passed to the reading and composing code as its picture reader; standard error is muted only for
// the length of one readPicture call.
QImage readPictureQuietly(const QString &path, PictureReadError &error)
{
    const StandardErrorMuted muted;
    return readPicture(path, error);
}

// Any error not listed, including none, maps to kOk.
int statusOf(ComposeError error)
{
    switch (error) {
    case ComposeError::BadPicture: return cli::kBadPicture;
    case ComposeError::RowFull:
    case ComposeError::NoGlyph: return cli::kRowFull;
    case ComposeError::NoFont: return cli::kNoFont;
    default: return cli::kOk;
    }
}

} // namespace

int OpenMessageArgument(const QString &path, bool strict, MessageDocument &document, QTextStream &messages,
                        QIODevice *input)
{
    const bool standard = path == QStringLiteral("-");
    // One byte past the longest message file tells a longer one from one that fits.
    const QByteArray bytes = standard ? readStandardInput(input, kLongestMessageFile + 1) : QByteArray();
    const OpenOutcome opened = openIntoDocument(document, path, OpenAs::MessageFile, standard ? &bytes : nullptr,
                                                strict, &readPictureQuietly);
    // Warnings are printed before any failure line.
    for (const QString &warning : opened.warnings)
        messages << QStringLiteral("tessivo: ") << warning << '\n';
    const QString name = standard ? QStringLiteral("standard input") : path;
    int status = cli::kOk;
    switch (opened.failure) {
    case OpenFailure::None: break;
    case OpenFailure::BadEffect: status = cli::kBadEffect; break;
    case OpenFailure::TooManyRows: status = cli::kTooManyRows; break;
    case OpenFailure::BadPicture: status = cli::kBadPicture; break;
    case OpenFailure::RowFull:
    case OpenFailure::NoGlyph: status = cli::kRowFull; break;
    case OpenFailure::NoFont: status = cli::kNoFont; break;
    // Any other failure counts as an error opening the file.
    default: status = cli::kOpenError; break;
    }
    // Composing names its row; reading names the file.
    const bool composing = status == cli::kBadPicture || status == cli::kRowFull || status == cli::kNoFont;
    if (status != cli::kOk)
        messages << QStringLiteral("tessivo: ") << (composing ? QString() : name + QStringLiteral(": ")) << opened.reason
                 << '\n';
    // Flushed so that every line is out before the caller goes on or exits with the returned
    // status.
    messages.flush();
    return status;
}

// Messages are printed even on success; the status comes from the compose error alone.
int ComposeMessage(const MessageSpec &message, bool strict, MessageDocument &document, QTextStream &messages)
{
    const ComposeOutcome outcome = composeMessage(message, document, strict, &readPictureQuietly);
    for (const QString &line : outcome.messages)
        messages << QStringLiteral("tessivo: ") << line << '\n';
    messages.flush();
    return statusOf(outcome.error);
}

} // namespace tessivo
