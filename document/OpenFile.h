// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Opening a file into a document: a project, or a message file composed as typing
// would and taken in as a project read from a file. The window's Open, a drop, the
// program's argument, --send, --dump and --from all open through here; each tells the
// outcome in its own way.

#include "document/MessageCompose.h"
#include "document/MessageDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace tessivo {

/// What a file is taken as: a project, a message file, or by its name (*.json is a
/// message file, anything else a project).
enum class OpenAs { Project, MessageFile, ByName };

/// Why a file did not open, by kind (the command line gives each its status).
enum class OpenFailure {
    None,
    Project,      // a project that cannot be read or is damaged
    MessageFile,  // a message file that cannot be read or is damaged
    BadEffect,    // a message file's effect that no list holds
    TooManyRows,  // a message file of more than twelve rows
    BadPicture,   // composing: a picture that cannot be read
    RowFull,      // composing: a row that does not fit
    NoFont,       // composing: a font that is not installed
    NoGlyph,      // composing, strict: a character without a glyph
};

struct OpenOutcome {
    OpenFailure failure = OpenFailure::None;
    QString reason;            // why not, in words: "no such file", "row 2, \"closing\": ..."
    bool messageFile = false;  // what came in was a message file
    int storedRows = 0;        // the rows the project holds (a message file: its rows)
    std::vector<CutRow> cut;   // rows a project filled beyond what narrower rows take
    QStringList warnings;      // what composing a message file left out, a line each
};

/// Opens `path` into the document, or `standardInput`'s bytes when given (a message
/// file's pictures then start at the working directory). A file that does not open
/// leaves the document as it was. A message file's characters without a glyph are an
/// error with `strict`; its pictures are read with `readPicture` (by default
/// readPicture()).
OpenOutcome openIntoDocument(MessageDocument &document, const QString &path, OpenAs as,
                             const QByteArray *standardInput = nullptr, bool strict = false,
                             const PictureReader &readPicture = {});

} // namespace tessivo
