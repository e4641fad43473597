// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Messages composed on the command line: from --text options or from a message file,
// typed into a document as the window types them. What is left out is named; what
// cannot be done ends the work with its status.

#include "cli/Arguments.h"

#include <QString>

class QIODevice;
class QTextStream;

namespace tessivo {

class MessageDocument;

/// The message of --from: the file (or standard input for "-", `input` instead when
/// given) composed into the document as --text composes; 0, or the status after the
/// error line. What is left out is named, as --text names it.
int OpenMessageArgument(const QString &path, bool strict, MessageDocument &document, QTextStream &messages,
                        QIODevice *input = nullptr);

/// Types the message into the document; warnings and errors go to `messages`, a line
/// each starting "tessivo:". Answers 0 or the status of the first error.
int ComposeMessage(const MessageSpec &message, bool strict, MessageDocument &document, QTextStream &messages);

} // namespace tessivo
