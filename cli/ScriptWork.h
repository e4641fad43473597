// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The work without a window on a message: send it to the display with the Send
// button's code, list the displays, print what a project holds. Every error is one line
// starting "tessivo:" that says what went wrong before the message the window would
// show, and each cause has its own exit status (cli::Status).

#include "link/DeviceLink.h"

#include <QString>

class QIODevice;
class QTextStream;

namespace tessivo {

class MessageDocument;

/// Opens the project `path` ("-": read from `input`, standard input when null) into the
/// document; the number of rows it holds, or -1 after an error line. Rows cut to the LED
/// type are named.
int OpenProjectArgument(const QString &path, MessageDocument &document, QTextStream &messages,
                         QIODevice *input = nullptr);

/// Opens the project and sends it over the first link that answers, as the Send button
/// does; progress and messages go to `messages`, a line each. `interactive` redraws the
/// progress in place (a terminal); `quiet` leaves out everything but errors.
int SendProjectFile(const QString &path, MessageDocument &document, LinkDrivers &drivers, QTextStream &messages,
                    bool interactive = false, bool quiet = false, QIODevice *input = nullptr);
/// Sends the message already in the document, as --send does once the project is open.
int SendDocumentFromScript(MessageDocument &document, LinkDrivers &drivers, QTextStream &messages,
                           bool interactive = false, bool quiet = false);
/// The status and error line for a message with nothing to send or too much to send,
/// before any display is asked; kOk when the message can go.
int CheckMessageSize(const MessageDocument &document, QTextStream &messages);

/// Prints a line for each display: its link, its USB identity, its device node and
/// whether it answers, or why it cannot be opened and how to fix that; as a JSON array
/// with `json`. kOk when one answers.
int ListLinks(LinkDrivers &drivers, QTextStream &out, bool json = false);

/// Prints what a project holds: its LED type and middle option, and for each row its
/// characters (as --text writes them), its width in columns and its effects by name; as
/// a JSON object with `json`. Errors go to `errors`.
int DumpProjectFile(const QString &path, MessageDocument &document, QTextStream &out, QTextStream &errors,
                    bool json = false, QIODevice *input = nullptr);

/// A row's characters as --text writes them: colons doubled, a picture :picture:.
/// `plain` escapes '"' and '\' and writes characters that are not printable as \U+XXXX.
QString rowText(const MessageDocument &document, int row, bool plain);

} // namespace tessivo
