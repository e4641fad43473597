// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Message files: any bytes are read (or refused with a reason) without harm; a message
// that reads and composes is written as a message file that reads and composes again
// to the same project bytes.

#include "FuzzGlyphs.h"
#include "FuzzInput.h"

#include "document/MessageCompose.h"
#include "document/MessageDocument.h"
#include "document/MessageFile.h"
#include "document/ProjectFile.h"

using namespace tessivo;

namespace {

/// No picture is read: the target stays off the disk.
QImage noPicture(const QString &, PictureReadError &error)
{
    error = PictureReadError::Missing;
    return {};
}

} // namespace

TESSIVO_FUZZ_TARGET
{
    fuzz::loadShippedGlyphs();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    MessageFileRead read = readMessageFile(bytes, QStringLiteral("/nonexistent"));
    fuzz::check((read.error == MessageFileError::None) == read.errorText.isEmpty(),
                "a message file is read, or refused with a reason");
    if (read.error != MessageFileError::None)
        return 0;
    // Installed fonts are not the fuzzer's business.
    read.message.font.clear();
    MessageDocument document;
    if (composeMessage(read.message, document, false, &noPicture).error != ComposeError::None)
        return 0;
    const QByteArray project = SerializeProject(document);

    const QByteArray written = messageFileOf(document);
    const MessageFileRead again = readMessageFile(written, QStringLiteral("/nonexistent"));
    fuzz::check(again.error == MessageFileError::None, "a written message file reads again");
    MessageDocument retyped;
    fuzz::check(composeMessage(again.message, retyped, false, &noPicture).error == ComposeError::None,
                "a written message file composes again");
    fuzz::check(SerializeProject(retyped) == project, "a written message file gives the same project");
    return 0;
}
