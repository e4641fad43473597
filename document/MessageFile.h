// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Message files: a message as JSON text a person can write and read, version 1. It
// holds what a project holds in words: the LED type, the middle option, the LEDs'
// colour, and up to twelve rows, each with its text (pictures and symbols as the
// command line writes them), its effects by English name or number, whether it is
// played, and, where the text alone would not give the row's LEDs, its glyphs as rows of
// '#' and '.'. docs/message-format.md describes it.

#include "document/MessageCompose.h"

#include <QByteArray>
#include <QString>

namespace tessivo {

class MessageDocument;

namespace messagefile {
constexpr int kVersion = 1;
constexpr const char *kFormat = "tessivo-message";
}

/// Why a message file could not be read, by kind (the command line's statuses).
enum class MessageFileError { None, Unreadable, Damaged, BadEffect, TooManyRows };

struct MessageFileRead {
    MessageSpec message;
    MessageFileError error = MessageFileError::None;
    QString errorText;  // "line 3, column 7: ..." or "row 2, \"opening\": ..."
};

/// Reads a message file's bytes. Relative picture paths start at `folder`.
MessageFileRead readMessageFile(const QByteArray &bytes, const QString &folder);
/// Reads the message file at `path` (a regular file; a pipe or device is refused, never
/// waited on), its pictures relative to its folder. A file that cannot be read is
/// Unreadable, its reason in words.
MessageFileRead readMessageFileAt(const QString &path);
/// The most a message file can hold; a longer one is refused whole, never cut.
constexpr qint64 kLongestMessageFile = qint64(16) << 20;

/// Whether a path names a message file by its suffix (.json).
bool isMessageFilePath(const QString &path);

/// Whether bytes look like a message file (a JSON object), not a project.
bool looksLikeMessageFile(const QByteArray &bytes);

/// The document as a message file: its rows up to the last enabled one, each row's
/// glyphs where its text alone would not give them.
QByteArray messageFileOf(const MessageDocument &document);

} // namespace tessivo
