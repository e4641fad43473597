// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Compose.h"

#include "document/MessageDocument.h"
#include "document/MessageFile.h"

#include <QFile>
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
    StandardErrorMuted(const StandardErrorMuted &) = delete;
    StandardErrorMuted &operator=(const StandardErrorMuted &) = delete;

private:
    int saved_ = -1;
};

QImage readPictureQuietly(const QString &path, PictureReadError &error)
{
    const StandardErrorMuted muted;
    return readPicture(path, error);
}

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

int ReadMessageArgument(const QString &path, MessageSpec &message, QTextStream &messages, QIODevice *input)
{
    MessageFileRead read;
    QString name = path;
    if (path == QStringLiteral("-")) {
        // Pictures named in standard input's message start at the working directory.
        name = QStringLiteral("standard input");
        QFile standardInput;
        QIODevice *from = input;
        if (!from && standardInput.open(stdin, QIODevice::ReadOnly))
            from = &standardInput;
        const QByteArray bytes = from ? from->read(kLongestMessageFile + 1) : QByteArray();
        if (bytes.size() > kLongestMessageFile) {
            read.error = MessageFileError::Unreadable;
            read.errorText = QStringLiteral("longer than a message file can be");
        } else {
            read = readMessageFile(bytes, QString());
        }
    } else {
        read = readMessageFileAt(path);
    }
    switch (read.error) {
    case MessageFileError::None: message = std::move(read.message); return cli::kOk;
    case MessageFileError::BadEffect: messages << QStringLiteral("tessivo: %1: %2\n").arg(name, read.errorText); return cli::kBadEffect;
    case MessageFileError::TooManyRows: messages << QStringLiteral("tessivo: %1: %2\n").arg(name, read.errorText); return cli::kTooManyRows;
    default: messages << QStringLiteral("tessivo: %1: %2\n").arg(name, read.errorText); return cli::kOpenError;
    }
}

int ComposeMessage(const MessageSpec &message, bool strict, MessageDocument &document, QTextStream &messages)
{
    const ComposeOutcome outcome = composeMessage(message, document, strict, &readPictureQuietly);
    for (const QString &line : outcome.messages)
        messages << QStringLiteral("tessivo: ") << line << '\n';
    messages.flush();
    return statusOf(outcome.error);
}

} // namespace tessivo
