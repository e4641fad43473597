// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The work without a window on a message: send it to the display with the Send
// button's code, list the displays, print what a project holds. Every error is one line
// starting "tessivo:" that says what went wrong before the message the window would
// show, and each cause has its own exit status (cli::Status).

#include "cli/Preview.h"
#include "link/DeviceLink.h"

#include <QString>
#include <vector>

class QIODevice;
class QTextStream;

namespace tessivo {

class MessageDocument;

/// Standard input's bytes (`input`'s instead when given), at most `longest`.
QByteArray readStandardInput(QIODevice *input, qint64 longest);

/// Opens the project `path` ("-": read from `input`, standard input when null) into the
/// document; the number of rows it holds, or -1 after an error line. Rows cut to the LED
/// type are named.
int OpenProjectArgument(const QString &path, MessageDocument &document, QTextStream &messages,
                         QIODevice *input = nullptr);

/// Opens the project and sends it over the first link that answers, as the Send button
/// does; progress and messages go to `messages`, a line each. `interactive` redraws the
/// progress in place (a terminal); `quiet` leaves out everything but errors.
/// Which display Send goes to: the first that answers, one the user named (a number of
/// --list, or its device node), or every one that answers.
struct SendChoice {
    QString device;
    bool all = false;
};
int SendProjectFile(const QString &path, MessageDocument &document, LinkDrivers &drivers, QTextStream &messages,
                    bool interactive = false, bool quiet = false, QIODevice *input = nullptr,
                    const SendChoice &choice = {});
/// Sends the message already in the document, as --send does once the project is open.
int SendDocumentFromScript(MessageDocument &document, LinkDrivers &drivers, QTextStream &messages,
                           bool interactive = false, bool quiet = false, const SendChoice &choice = {});
/// The status and error line for a message with nothing to send or too much to send,
/// before any display is asked; kOk when the message can go.
int CheckMessageSize(const MessageDocument &document, QTextStream &messages);

/// A display as --list tells it and --device finds it.
struct DisplayEntry {
    uint8_t link;
    QString identity, node, state;
    bool answers, accessible;
};
/// The displays plugged in and answering, in the order --list numbers them from 1. A
/// link reaches one display, so a second display on a link is listed as not answering.
std::vector<DisplayEntry> displayEntries(LinkDrivers &drivers);
/// The same, with the links that answer already asked.
std::vector<DisplayEntry> displayEntries(LinkDrivers &drivers, const std::vector<uint8_t> &answering);

/// Prints a line for each display, numbered: its link, its USB identity, its device node and
/// whether it answers, or why it cannot be opened and how to fix that; as a JSON array
/// with `json`. kOk when one answers.
int ListLinks(LinkDrivers &drivers, QTextStream &out, bool json = false);

/// Prints what a project holds: its LED type and middle option, and for each row its
/// characters (as --text writes them), its width in columns and its effects by name; as
/// a message file with `json`; as the LEDs light with `preview`. Errors go to `errors`.
int DumpProjectFile(const QString &path, MessageDocument &document, QTextStream &out, QTextStream &errors,
                    bool json = false, QIODevice *input = nullptr, bool preview = false,
                    const PreviewStyle &style = {});

} // namespace tessivo
