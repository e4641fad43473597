// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window's projects: the save question, Open (a project, or a message file as
// a new message), Save and Save in place, Clear, the recent projects, what a drop
// carries, a picture into a row, and the simulation's animation. Its dialogs and
// messages have the window as their parent.

#include <QObject>
#include <QString>

class QAbstractButton;
class QMenu;
class QMimeData;
class QWidget;

namespace tessivo {

class MessageDocument;
class Settings;

class CProjectController : public QObject {
    Q_OBJECT
public:
    enum class SaveOutcome { Saved, Cancelled, Failed };

    CProjectController(MessageDocument &document, Settings &settings, QWidget *window);
    /// The Open button offers the recent projects on its own menu, and a project or
    /// message file dropped on the window opens (after the save question).
    void attach(QAbstractButton *open);

    /// The question before the rows are replaced: true when the user lets them go (saved
    /// or not), false to keep them.
    bool ConfirmSave();
    void OnOpen();
    /// Opens a project without asking for it (Open after its dialog, and a project
    /// named on the command line), or a message file (*.json) as a new message to save
    /// as a project; false after the message that says why it cannot be.
    bool OpenProjectFile(const QString &path);
    /// Opens a project after the save question (a drop, a recent project).
    void OpenAfterAsking(const QString &path);
    /// The Open button's menu of recent projects.
    void fillRecentMenu(QMenu &menu);
    SaveOutcome OnSave();
    /// The Save key: a project with a name is saved in place, a new one asks for its name.
    void saveInPlace();
    void OnClear();
    /// A new message of another LED type, after the save question; false when the user
    /// keeps the old one.
    bool startNewMessage(int ledType);
    /// A picture into row k at its caret, from `path` or (empty) a file the user picks;
    /// the user hears what did not fit. Answers the columns inserted, -1 for none.
    int OnInsertPicture(int k, const QString &path);
    /// The simulation's "Save animation…": the rows played once, as an animated GIF.
    bool OnSaveAnimation();
    /// The project or message file a drag carries: one local *.LDAT or *.json, else empty.
    static QString droppedFile(const QMimeData *data);

signals:
    /// A project or message file came in: the rows are laid out anew.
    void opened();
    /// A picture went into row k, which takes the focus.
    void pictureInserted(int k);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Writes the project to `path`; the error message when that fails.
    SaveOutcome saveTo(const QString &path);
    /// Where the file dialogs start: the folder used last, else the documents folder.
    QString dialogFolder() const;

    MessageDocument &document_;
    Settings &settings_;
    QWidget *window_;
    /// The name the Save dialog offers a message that has none (one opened from a
    /// message file: its name as a project).
    QString saveSuggestion_;
};

} // namespace tessivo
