// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's project commands: the save question, Open, Save and Clear.

#include "main/TessivoDlg.h"

#include "document/MessageDocument.h"
#include "document/MessageFile.h"
#include "document/OpenFile.h"
#include "document/ProjectFile.h"
#include "main/DialogTexts.h"
#include "preview/AnimationGif.h"
#include "preview/FanPicture.h"
#include "preview/Simulation.h"
#include "rows/InputChrWnd.h"
#include "rows/PictureRecords.h"
#include "rows/RowModel.h"
#include "settings/Settings.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>


namespace tessivo {

namespace {

/// The file dialogs start from the project's path, or from the pattern of projects.
QString initialPath(const QString &projectPath)
{
    // An empty path gives the dialog the project pattern as its starting name, so it opens
    // filtered to *.LDAT files.
    return projectPath.isEmpty() ? QStringLiteral("*.LDAT") : projectPath;
}

} // namespace

// Returns whether the calling command may go on and replace the rows. It is true when nothing
// needs saving, false on Cancel, and on Yes only when the save really wrote the file.
bool CTessivoDlg::ConfirmSave()
{
    if (!document_.needsSaving())
        return true;
    const int answer = ShowMessage(QStringLiteral("Do you want to save the data(Y/N)?"), this,
                                   mb::kYesNoCancel | mb::kIconQuestion);
    if (answer == mb::kIdCancel)
        return false;
    // A save that failed or was cancelled keeps the rows: the command that asked stops.
    if (answer == mb::kIdYes)
        return OnSave() == SaveOutcome::Saved;
    // No: the caller goes on, and the unsaved rows are lost to whatever it does next.
    return true;
}

void CTessivoDlg::OnOpen()
{
    if (!ConfirmSave())
        return;
    // An empty path means the dialog was closed without a choice, and the rows stay as they are.
    const QString path = askFilePath(this, {false, QStringLiteral("Open Led Data File"),
                                            initialPath(document_.projectPath()), dialogFolder(), {}});
    if (path.isEmpty())
        return;
    OpenProjectFile(path);
}

// Drops and the recent-projects menu come here, so they ask the same save question as Open does.
void CTessivoDlg::OpenAfterAsking(const QString &path)
{
    if (ConfirmSave())
        OpenProjectFile(path);
}

// Returns true only when the rows now hold the file. A message file is taken in as a new unsaved
// message, while a project becomes the current project path.
bool CTessivoDlg::OpenProjectFile(const QString &path)
{
    const LanguageRecord &language = settings_.languages.current();
    const OpenOutcome opened = openIntoDocument(document_, path, OpenAs::ByName);
    // A failed project gets only the short error. A failed message file gets the detailed message
    // below.
    if (opened.failure != OpenFailure::None && !opened.messageFile) {
        ShowError("Open file error!");
        return false;
    }
    if (opened.failure != OpenFailure::None) {
        // The native path comes first, then each warning and last the reason, one per line.
        ShowMessage(ownText(language, "This message file cannot be opened:", u"无法打开这个消息文件：") +
                        QStringLiteral("\n%1\n\n%2").arg(QDir::toNativeSeparators(path),
                                                          (opened.warnings + QStringList{opened.reason}).join(u'\n')),
                    this, mb::kOk | mb::kIconExclamation);
        return false;
    }
    // The rows are laid out again from the opened document in both the message-file and the
    // project case.
    LayoutRows();
    if (opened.messageFile) {
        // A new message until it is saved as a project, offered the file's own name.
        const QFileInfo file(path);
        // For example, /x/news.json gives /x/news.LDAT, and a.b.json gives a.b.LDAT, since only
        // the last suffix goes.
        saveSuggestion_ = file.dir().filePath(file.completeBaseName() + QStringLiteral(".LDAT"));
        // With no path and the modified flag set, Save asks for a name offering the suggestion,
        // and ConfirmSave asks before these rows are replaced.
        document_.setProjectPath(QString());
        document_.setModified(true);
        if (!opened.warnings.isEmpty())
            ShowMessage(ownText(language, "Characters without a glyph were left out:", u"没有字模的字符已略去：") +
                            QStringLiteral("\n\n") + opened.warnings.join(u'\n'),
                        this, mb::kOk | mb::kIconExclamation);
        return true;
    }
    // A project has its own path, so an older suggestion from a message file must not be offered
    // by a later Save.
    saveSuggestion_.clear();
    document_.setProjectPath(path);
    document_.setModified(false);
    settings_.rememberProject(path);
    // Rows narrower than the project's (another 11-LED row width) keep what fits; the
    // user learns what was left out.
    if (!opened.cut.empty())
        ShowWarning("Characters that did not fit were left out: %s", cutRowsList(opened.cut));
    return true;
}

CTessivoDlg::SaveOutcome CTessivoDlg::OnSave()
{
    // The offer is the project path, else the suggestion from an opened message file. If both are
    // empty, initialPath turns it into the pattern.
    const QString offered = document_.projectPath().isEmpty() ? saveSuggestion_ : document_.projectPath();
    const QString path = askFilePath(this, {true, QStringLiteral("Save Led Data File"), initialPath(offered),
                                            dialogFolder(), {}});
    // Cancelled lets ConfirmSave stop the command that asked, just as a failed write does.
    if (path.isEmpty())
        return SaveOutcome::Cancelled;
    return saveTo(path);
}

// The outcome is not used here, so a failed or cancelled save leaves no trace beyond its own
// messages.
void CTessivoDlg::saveInPlace()
{
    // A project with a name is written over in place; a new one asks for its name.
    if (document_.projectPath().isEmpty())
        OnSave();
    else
        saveTo(document_.projectPath());
}

QString CTessivoDlg::dialogFolder() const
{
    // fileDialogFolder decides from the remembered LastFolder, the documents location and the home
    // directory.
    return fileDialogFolder(settings_.LastFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                            QDir::homePath());
}

// On a failed write the project path, the suggestion and the modified flag stay untouched, so the
// rows still count as unsaved.
CTessivoDlg::SaveOutcome CTessivoDlg::saveTo(const QString &path)
{
    if (!WriteProject(path, document_)) {
        ShowError("Write file error!");
        return SaveOutcome::Failed;
    }
    saveSuggestion_.clear();
    document_.setProjectPath(path);
    document_.setModified(false);
    settings_.rememberProject(path);
    return SaveOutcome::Saved;
}

namespace {

/// The project a drag carries: one local file named *.LDAT or a message file *.json,
/// else nothing.
QString droppedProject(const QMimeData *data)
{
    // Exactly one URL is required, so a drag of two projects is refused as a whole.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    // The suffix test ignores case, so "news.ldat" passes as well. Message files are recognised by
    // isMessageFilePath.
    return path.endsWith(QStringLiteral(".LDAT"), Qt::CaseInsensitive) || isMessageFilePath(path) ? path : QString();
}

} // namespace

void CTessivoDlg::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag that is not accepted here cannot be dropped on the window.
    if (!droppedProject(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CTessivoDlg::dropEvent(QDropEvent *event)
{
    const QString path = droppedProject(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The drop ends before the question is asked, so the dragging program is free.
    QTimer::singleShot(0, this, [this, path] { OpenAfterAsking(path); });
}

// The menu is emptied and rebuilt on each call from RecentProjects. The first entries are numbered
// &1, &2, &3 to give them keys.
void CTessivoDlg::fillRecentMenu(QMenu &menu)
{
    menu.clear();
    if (settings_.RecentProjects.isEmpty()) {
        menu.addAction(ownText(settings_.languages.current(), "No recent projects", u"没有最近的项目"))
            ->setEnabled(false);
        return;
    }
    int number = 0;
    for (const QString &path : settings_.RecentProjects) {
        QAction *action = menu.addAction(QStringLiteral("&%1 %2").arg(++number).arg(recentProjectText(path, QDir::homePath())));
        action->setToolTip(path);
        action->setData(path);
        // Each action captures its own path, and opening it still asks the save question first.
        connect(action, &QAction::triggered, this, [this, path] { OpenAfterAsking(path); });
    }
}

// Returns the number of columns the row gained. It returns -1 when nothing went in: a row out of
// range or disabled, a cancelled dialog or question, an unreadable file, or no room.
int CTessivoDlg::OnInsertPicture(int k, const QString &path)
{
    if (k < 0 || k >= kMessageRows || !document_.isRowEnabled(k))
        return -1;
    const LanguageRecord &language = settings_.languages.current();
    QString file = path;
    if (file.isEmpty()) {
        file = askFilePath(this, {false, ownText(language, "Insert Picture", u"插入图片"), QString(),
                                  dialogFolder(),
                                  ownText(language, "Pictures (*.png *.gif *.bmp *.jpg *.jpeg *.svg *.xpm *.pbm)",
                                          u"图片 (*.png *.gif *.bmp *.jpg *.jpeg *.svg *.xpm *.pbm)")});
        if (file.isEmpty())
            return -1;
    }
    const QImage picture = readPicture(file);
    if (picture.isNull()) {
        ShowMessage(ownText(language, "This file is no picture Tessivo can read.", u"无法读取这个图片文件。"), this,
                    mb::kOk | mb::kIconExclamation);
        return -1;
    }
    RowModel &row = document_.row(k);
    // A picture of another height is scaled to the LEDs, or cut to them if the user says
    // so; a lower one, not scaled, keeps its size at the top of the row.
    bool scale = true;
    // For example, a picture 24 pixels high in a 16-LED row offers scaling down or cutting off
    // below, while one 8 high offers scaling up or keeping it at the top.
    if (picture.height() != row.height()) {
        const QString question =
            picture.height() > row.height()
                ? ownText(language, "The picture is %1 pixels high, the row %2 LEDs: scale it down to them, or cut "
                                    "off what lies below them?",
                          u"图片高 %1 像素，这一行有 %2 个LED：缩小到LED的高度，还是截掉下面多出的部分？")
                : ownText(language, "The picture is %1 pixels high, the row %2 LEDs: scale it up to them, or keep "
                                    "its size at the top of the row (Cut)?",
                          u"图片高 %1 像素，这一行有 %2 个LED：放大到LED的高度，还是保持原大小放在行的上部（截取）？");
        const int answer = ShowQuestion(question.arg(picture.height()).arg(row.height()), this,
                                        ownText(language, "&Scale", u"缩放(&S)"), ownText(language, "Cu&t", u"截取(&T)"));
        if (answer == mb::kIdCancel)
            return -1;
        // The Scale button answers Yes; any other answer but Cancel means Cut.
        scale = answer == mb::kIdYes;
    }
    // Measuring before and after counts only the columns really added: a width of 40 that becomes
    // 64 returns 24.
    const int before = row.usedWidth();
    const int leftOut = row.InsertPicture(picture, scale);
    // The row's input gets the focus back before any of the messages below are shown.
    rows_[size_t(k)].input->setFocus(Qt::OtherFocusReason);
    // A negative count from InsertPicture means the row had no room. A positive one is the number
    // of columns cut off.
    if (leftOut < 0) {
        ShowMessage(ownText(language, "The row has no room for the picture.", u"这一行没有空间放图片。"), this,
                    mb::kOk | mb::kIconExclamation);
        return -1;
    }
    if (leftOut > 0)
        ShowMessage(ownText(language, "The picture was cut to the row's room: %1 of its columns were left out.",
                            u"图片被截短以适应这一行：有 %1 列被省略。")
                        .arg(leftOut),
                    this, mb::kOk | mb::kIconInformation);
    return row.usedWidth() - before;
}

bool CTessivoDlg::OnSaveAnimation()
{
    const LanguageRecord &language = settings_.languages.current();
    const QString file = askFilePath(this, {true, ownText(language, "Save Animation", u"保存动画"), QString(),
                                            dialogFolder(), QStringLiteral("GIF (*.gif)")});
    if (file.isEmpty())
        return false;
    // The GIF is drawn on the fan's front view at the simulation's frame size in the current LED
    // colour. The false result covers both cases named in the message.
    if (!WriteAnimationGif(file, document_, pictures::fanFrontView(sim::kFrameSize), document_.ledColor())) {
        ShowMessage(ownText(language, "The animation cannot be written: no row holds a character, or the file "
                                      "cannot be made.",
                            u"无法写入动画：没有一行有字符，或者无法创建文件。"),
                    this, mb::kOk | mb::kIconExclamation);
        return false;
    }
    return true;
}

void CTessivoDlg::OnClear()
{
    if (!ConfirmSave())
        return;
    // The suggestion is cleared so that a later Save does not offer the name of a message file
    // opened earlier.
    saveSuggestion_.clear();
    document_.Clear();
}

} // namespace tessivo
