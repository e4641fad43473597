// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main/ProjectController.h"

#include "document/MessageDocument.h"
#include "document/MessageFile.h"
#include "document/OpenFile.h"
#include "document/ProjectFile.h"
#include "main/DialogTexts.h"
#include "preview/AnimationGif.h"
#include "preview/FanPicture.h"
#include "preview/Simulation.h"
#include "rows/PictureRecords.h"
#include "rows/RowModel.h"
#include "settings/Settings.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

#include <QAbstractButton>
#include <QDir>
#include <QDropEvent>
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
    // An empty path, as for a message that has never been saved and has no save suggestion, gives
    // the pattern instead of a file name.
    return projectPath.isEmpty() ? QStringLiteral("*.LDAT") : projectPath;
}

} // namespace

// The window is the parent, so Qt deletes the controller with it; the document and the settings
// are held by reference and must outlive it.
CProjectController::CProjectController(MessageDocument &document, Settings &settings, QWidget *window)
    : QObject(window), document_(document), settings_(settings), window_(window)
{
}

// Drops reach eventFilter only once this has run, since the filter is installed here; each call
// adds another menu connection, so call it once per button.
void CProjectController::attach(QAbstractButton *open)
{
    // The projects opened last, from the Open button's own menu (right button or the
    // menu key).
    open->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built on the stack each time it opens, so its entries follow the current recent
    // list; exec blocks until an entry is chosen or the menu closes, and the menu and its actions
    // are destroyed afterwards.
    connect(open, &QWidget::customContextMenuRequested, this, [this, open](QPoint at) {
        QMenu menu(window_);
        menu.setObjectName(QStringLiteral("recentMenu"));
        menu.setAccessibleName(QStringLiteral("Recent projects"));
        fillRecentMenu(menu);
        menu.exec(open->mapToGlobal(at));
    });
    // Without accepting drops the window would get no DragEnter at all; the filter then decides
    // for each drag.
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
}

bool CProjectController::eventFilter(QObject *watched, QEvent *event)
{
    // Only drag-enter and drop on the window are handled here; DragMove, DragLeave and the events
    // of every other object go on to the base filter.
    if (watched != window_ || (event->type() != QEvent::DragEnter && event->type() != QEvent::Drop))
        return QObject::eventFilter(watched, event);
    // The cast holds for both kinds, since QDragEnterEvent derives from QDragMoveEvent, which
    // derives from QDropEvent.
    auto *drop = static_cast<QDropEvent *>(event);
    const QString path = droppedFile(drop->mimeData());
    // Ignoring at DragEnter refuses the drag, so the cursor shows no drop; answering true keeps
    // the window's own handlers from seeing either event.
    if (path.isEmpty()) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    // The drop ends before the question is asked, so the dragging program is free.
    if (event->type() == QEvent::Drop)
        QTimer::singleShot(0, this, [this, path] { OpenAfterAsking(path); });
    return true;
}

bool CProjectController::ConfirmSave()
{
    // A document with nothing to save asks nothing and lets the caller go on.
    if (!document_.needsSaving())
        return true;
    const int answer = ShowMessage(QStringLiteral("Do you want to save the data(Y/N)?"), window_,
                                   mb::kYesNoCancel | mb::kIconQuestion);
    // Cancel keeps the rows; No lets them go unsaved.
    if (answer == mb::kIdCancel)
        return false;
    // A save that failed or was cancelled keeps the rows: the command that asked stops.
    if (answer == mb::kIdYes)
        return OnSave() == SaveOutcome::Saved;
    return true;
}

void CProjectController::OnOpen()
{
    // The save question comes before the file dialog, so cancelling it leaves the rows as they
    // were and shows no dialog.
    if (!ConfirmSave())
        return;
    const QString path = askFilePath(window_, {false, QStringLiteral("Open Led Data File"),
                                            initialPath(document_.projectPath()), dialogFolder(), {}});
    // An empty path ends Open with the rows unchanged.
    if (path.isEmpty())
        return;
    OpenProjectFile(path);
}

void CProjectController::OpenAfterAsking(const QString &path)
{
    if (ConfirmSave())
        OpenProjectFile(path);
}

bool CProjectController::OpenProjectFile(const QString &path)
{
    const LanguageRecord &language = settings_.languages.current();
    // The outcome tells whether the file was read as a message file, any failure with its reason,
    // the warnings, and the characters cut from rows.
    const OpenOutcome outcome = openIntoDocument(document_, path, OpenAs::ByName);
    // A failing project gets the short error; a failing message file gets the longer message with
    // its native path, then every warning and the reason, one per line.
    if (outcome.failure != OpenFailure::None && !outcome.messageFile) {
        ShowError("Open file error!");
        return false;
    }
    if (outcome.failure != OpenFailure::None) {
        ShowMessage(ownText(language, "This message file cannot be opened:", u"无法打开这个消息文件：") +
                        QStringLiteral("\n%1\n\n%2").arg(QDir::toNativeSeparators(path),
                                                          (outcome.warnings + QStringList{outcome.reason}).join(u'\n')),
                    window_, mb::kOk | mb::kIconExclamation);
        return false;
    }
    // opened is emitted before the project path and the modified flag are set, so at that moment
    // the document still carries the previous project path.
    emit opened();
    if (outcome.messageFile) {
        // A new message until it is saved as a project, offered the file's own name.
        const QFileInfo file(path);
        // Example: /a/b/song.json suggests /a/b/song.LDAT; completeBaseName keeps inner dots, so
        // my.song.json suggests my.song.LDAT.
        saveSuggestion_ = file.dir().filePath(file.completeBaseName() + QStringLiteral(".LDAT"));
        // No project path and a modified document make Save ask for a name, and the save question
        // comes before these rows are replaced.
        document_.setProjectPath(QString());
        document_.setModified(true);
        if (!outcome.warnings.isEmpty())
            ShowMessage(ownText(language, "Characters without a glyph were left out:", u"没有字模的字符已略去：") +
                            QStringLiteral("\n\n") + outcome.warnings.join(u'\n'),
                        window_, mb::kOk | mb::kIconExclamation);
        return true;
    }
    // A project opens clean: no suggestion, its own path, unmodified, and it goes into the recent
    // list.
    saveSuggestion_.clear();
    document_.setProjectPath(path);
    document_.setModified(false);
    settings_.rememberProject(path);
    // Rows narrower than the project's (another 11-LED row width) keep what fits; the
    // user learns what was left out.
    if (!outcome.cut.empty())
        ShowMessage(ownText(language, "Characters that did not fit were left out: ", u"放不下的字符已略去：") +
                        cutRowsList(outcome.cut, speaksChinese(language)),
                    window_, mb::kOk | mb::kIconExclamation);
    return true;
}

CProjectController::SaveOutcome CProjectController::OnSave()
{
    // A named project is offered its own path; an unnamed one gets the message file's suggestion,
    // which may be empty.
    const QString offered = document_.projectPath().isEmpty() ? saveSuggestion_ : document_.projectPath();
    const QString path = askFilePath(window_, {true, QStringLiteral("Save Led Data File"), initialPath(offered),
                                            dialogFolder(), {}});
    // Cancelled differs from Failed in that no error is shown; for ConfirmSave both keep the rows.
    if (path.isEmpty())
        return SaveOutcome::Cancelled;
    return saveTo(path);
}

// The outcome is dropped: a failed write has already shown its error and leaves the document
// modified.
void CProjectController::saveInPlace()
{
    // A project with a name is written over in place; a new one asks for its name.
    if (document_.projectPath().isEmpty())
        OnSave();
    else
        saveTo(document_.projectPath());
}

QString CProjectController::dialogFolder() const
{
    // The last folder is passed together with the documents location and the home folder for
    // fileDialogFolder to choose from.
    return fileDialogFolder(settings_.LastFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                            QDir::homePath());
}

CProjectController::SaveOutcome CProjectController::saveTo(const QString &path)
{
    // On failure nothing in the document changes, so it stays modified and the suggestion is kept
    // for the next try.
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

QString CProjectController::droppedFile(const QMimeData *data)
{
    // A drag with several files, or with none, is refused as a whole, so a drop never opens more
    // than one file.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    // The project extension is matched without regard to case, so song.ldat also passes; message
    // files are recognised by isMessageFilePath.
    return path.endsWith(QStringLiteral(".LDAT"), Qt::CaseInsensitive) || isMessageFilePath(path) ? path : QString();
}

void CProjectController::fillRecentMenu(QMenu &menu)
{
    menu.clear();
    if (settings_.RecentProjects.isEmpty()) {
        menu.addAction(ownText(settings_.languages.current(), "No recent projects", u"没有最近的项目"))
            ->setEnabled(false);
        return;
    }
    int number = 0;
    for (const QString &path : settings_.RecentProjects) {
        // Each entry's accelerator is its place in the list, so the third reads "&3" and then the
        // text recentProjectText makes from the path; the full path goes into the tool tip and the
        // action's data.
        QAction *action = menu.addAction(QStringLiteral("&%1 %2").arg(++number).arg(recentProjectText(path, QDir::homePath())));
        action->setToolTip(path);
        action->setData(path);
        // The path is captured by value, so it stays valid after the loop; the action is destroyed
        // with its menu.
        connect(action, &QAction::triggered, this, [this, path] { OpenAfterAsking(path); });
    }
}

int CProjectController::OnInsertPicture(int k, const QString &path)
{
    // A row out of range or disabled is refused before any dialog and answers -1.
    if (k < 0 || k >= kMessageRows || !document_.isRowEnabled(k))
        return -1;
    const LanguageRecord &language = settings_.languages.current();
    QString file = path;
    // An empty path means the user picks the file; a dropped picture comes with its path and skips
    // the dialog.
    if (file.isEmpty()) {
        file = askFilePath(window_, {false, ownText(language, "Insert Picture", u"插入图片"), QString(),
                                  dialogFolder(),
                                  ownText(language, "Pictures (*.png *.gif *.bmp *.jpg *.jpeg *.svg *.xpm *.pbm)",
                                          u"图片 (*.png *.gif *.bmp *.jpg *.jpeg *.svg *.xpm *.pbm)")});
        if (file.isEmpty())
            return -1;
    }
    const QImage picture = readPicture(file);
    if (picture.isNull()) {
        ShowMessage(ownText(language, "This file is no picture Tessivo can read.", u"无法读取这个图片文件。"), window_,
                    mb::kOk | mb::kIconExclamation);
        return -1;
    }
    RowModel &row = document_.row(k);
    // A picture of another height is scaled to the LEDs, or cut to them if the user says
    // so; a lower one, not scaled, keeps its size at the top of the row.
    bool scale = true;
    // Example: a 16-pixel picture in an 11-LED row is offered scaling down or cutting; an 8-pixel
    // one, scaling up or keeping its size. Equal heights ask nothing and keep scale true.
    if (picture.height() != row.height()) {
        const QString question =
            picture.height() > row.height()
                ? ownText(language, "The picture is %1 pixels high, the row %2 LEDs: scale it down to them, or cut "
                                    "off what lies below them?",
                          u"图片高 %1 像素，这一行有 %2 个LED：缩小到LED的高度，还是截掉下面多出的部分？")
                : ownText(language, "The picture is %1 pixels high, the row %2 LEDs: scale it up to them, or keep "
                                    "its size at the top of the row (Cut)?",
                          u"图片高 %1 像素，这一行有 %2 个LED：放大到LED的高度，还是保持原大小放在行的上部（截取）？");
        const int answer = ShowQuestion(question.arg(picture.height()).arg(row.height()), window_,
                                        ownText(language, "&Scale", u"缩放(&S)"), ownText(language, "Cu&t", u"截取(&T)"));
        if (answer == mb::kIdCancel)
            return -1;
        // Any answer other than Cancel and Yes means cutting.
        scale = answer == mb::kIdYes;
    }
    // The width before the insert is kept so that the answer counts only the columns this picture
    // added.
    const int before = row.usedWidth();
    // A negative answer means nothing fitted; otherwise it is the number of columns left out.
    const int leftOut = row.InsertPicture(picture, scale);
    // The signal goes out even when nothing fitted, so the row takes the focus either way.
    emit pictureInserted(k);
    if (leftOut < 0) {
        ShowMessage(ownText(language, "The row has no room for the picture.", u"这一行没有空间放图片。"), window_,
                    mb::kOk | mb::kIconExclamation);
        return -1;
    }
    if (leftOut > 0)
        ShowMessage(ownText(language, "The picture was cut to the row's room: %1 of its columns were left out.",
                            u"图片被截短以适应这一行：有 %1 列被省略。")
                        .arg(leftOut),
                    window_, mb::kOk | mb::kIconInformation);
    // Example: a row that used 40 columns and now uses 52 answers 12.
    return row.usedWidth() - before;
}

bool CProjectController::OnSaveAnimation()
{
    const LanguageRecord &language = settings_.languages.current();
    const QString file = askFilePath(window_, {true, ownText(language, "Save Animation", u"保存动画"), QString(),
                                            dialogFolder(), QStringLiteral("GIF (*.gif)")});
    if (file.isEmpty())
        return false;
    // The frames are drawn on the fan's front view at the simulation's frame size, in the
    // document's LED colour.
    if (!WriteAnimationGif(file, document_, pictures::fanFrontView(sim::kFrameSize), document_.ledColor())) {
        ShowMessage(ownText(language, "The animation cannot be written: no row holds a character, or the file "
                                      "cannot be made.",
                            u"无法写入动画：没有一行有字符，或者无法创建文件。"),
                    window_, mb::kOk | mb::kIconExclamation);
        return false;
    }
    return true;
}

void CProjectController::OnClear()
{
    if (!ConfirmSave())
        return;
    // The suggestion is forgotten so that the next Save of the emptied rows offers only the
    // pattern.
    saveSuggestion_.clear();
    document_.Clear();
}

bool CProjectController::startNewMessage(int ledType)
{
    if (!ConfirmSave())
        return false;
    // The suggestion belonged to the old message and is dropped with it.
    saveSuggestion_.clear();
    document_.StartNewMessage(ledType);
    return true;
}

} // namespace tessivo
