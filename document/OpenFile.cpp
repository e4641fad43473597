// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/OpenFile.h"

#include "document/MessageFile.h"
#include "document/ProjectFile.h"

namespace tessivo {

namespace {

// Maps a message file's read error to the outcome's kind: BadEffect and TooManyRows keep their own
// kinds, and every other kind, Unreadable and Damaged among them, becomes MessageFile.
OpenFailure failureOf(MessageFileError error)
{
    switch (error) {
    case MessageFileError::BadEffect: return OpenFailure::BadEffect;
    case MessageFileError::TooManyRows: return OpenFailure::TooManyRows;
    default: return OpenFailure::MessageFile;
    }
}

// The four composing errors map one to one onto open failures; openMessageFile calls this only
// after composing has reported an error.
OpenFailure failureOf(ComposeError error)
{
    switch (error) {
    case ComposeError::BadPicture: return OpenFailure::BadPicture;
    case ComposeError::RowFull: return OpenFailure::RowFull;
    case ComposeError::NoFont: return OpenFailure::NoFont;
    case ComposeError::NoGlyph: return OpenFailure::NoGlyph;
    default: return OpenFailure::None;
    }
}

/// A project taken into the document.
void applyProject(MessageDocument &document, const Project &project, OpenOutcome &outcome)
{
    // ApplyProject's answer lists the rows that lost records, and storedRows is the row count in
    // the project's header.
    outcome.cut = document.ApplyProject(project);
    outcome.storedRows = project.rowCount();
}

// From standard input the bytes are parsed directly, and any refusal gets the same words as a
// damaged file. From a path, ReadProject's error kind picks the reason. On failure the document is
// not touched.
OpenOutcome openProject(MessageDocument &document, const QString &path, const QByteArray *standardInput)
{
    OpenOutcome outcome;
    std::optional<Project> project;
    if (standardInput) {
        project = ParseProject(*standardInput);
        if (!project)
            outcome.reason = QStringLiteral("not a Tessivo project, or damaged");
    } else {
        ProjectReadError error = ProjectReadError::None;
        project = ReadProject(path, error);
        if (!project)
            outcome.reason = projectReadErrorText(error);
    }
    if (!project) {
        outcome.failure = OpenFailure::Project;
        return outcome;
    }
    applyProject(document, *project, outcome);
    return outcome;
}

OpenOutcome openMessageFile(MessageDocument &document, const QString &path, const QByteArray *standardInput,
                            bool strict, const PictureReader &readPicture)
{
    OpenOutcome outcome;
    outcome.messageFile = true;
    MessageFileRead read;
    if (!standardInput) {
        read = readMessageFileAt(path);
    } else if (standardInput->size() > kLongestMessageFile) {
        read.error = MessageFileError::Unreadable;
        read.errorText = QStringLiteral("longer than a message file can be");
    } else {
        // An empty folder, so the message's relative picture paths start at the working directory.
        read = readMessageFile(*standardInput, QString());
    }
    if (read.error != MessageFileError::None) {
        outcome.failure = failureOf(read.error);
        outcome.reason = read.errorText;
        return outcome;
    }
    // Typed into a document of its own, the message comes in as a project read from a
    // file would: one that cannot be made leaves the document as it was.
    MessageDocument composed(document.ledTypes());
    // The scratch document takes the target's LED type and glyph source, so the rows are measured
    // and typed as they would be in the target itself.
    composed.ChangeLedType(document.ledType(), true);
    composed.setGlyphSource(document.glyphSource());
    const ComposeOutcome typed = composeMessage(read.message, composed, strict, readPicture);
    if (typed.error != ComposeError::None) {
        outcome.failure = failureOf(typed.error);
        // Composing's last message is the reason it stopped, and the earlier ones are warnings.
        // With no messages the reason is empty, and mid(0, -1) on an empty list gives no warnings.
        outcome.reason = typed.messages.isEmpty() ? QString() : typed.messages.constLast();
        outcome.warnings = typed.messages.mid(0, typed.messages.size() - 1);
        return outcome;
    }
    outcome.warnings = typed.messages;
    // Round-tripping through project bytes makes the message arrive exactly as a project read from
    // a file would, with the same cut rows.
    const std::optional<Project> project = ParseProject(SerializeProject(composed));
    if (!project) {
        outcome.failure = OpenFailure::MessageFile;
        outcome.reason = QStringLiteral("the message makes no project");
        return outcome;
    }
    applyProject(document, *project, outcome);
    // Overrides the header's count with the message's own rows. A project stores only the leading
    // enabled rows, so this can be larger.
    outcome.storedRows = int(read.message.rows.size());
    // The colour is set only after a successful apply, and only when the file names one; otherwise
    // the document keeps its colour.
    if (read.message.ledColor)
        document.setLedColor(*read.message.ledColor);
    return outcome;
}

} // namespace

OpenOutcome openIntoDocument(MessageDocument &document, const QString &path, OpenAs as,
                             const QByteArray *standardInput, bool strict, const PictureReader &readPicture)
{
    // With ByName the path's suffix decides, even when the bytes come from standard input.
    const bool message = as == OpenAs::MessageFile || (as == OpenAs::ByName && isMessageFilePath(path));
    return message ? openMessageFile(document, path, standardInput, strict, readPicture)
                   : openProject(document, path, standardInput);
}

} // namespace tessivo
