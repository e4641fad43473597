// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A row input window's commands: the clipboard, the context menu, and picture files
// dropped on it.

#include "rows/InputChrWnd.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace tessivo {

// Reads the clipboard into the flags and payloads used by Paste and by the context menu. When the
// glyph format is present but its block does not parse, hasGlyphs is still true and the glyphs
// stay empty. Without any mime data, both flags stay false.
ClipboardContent CInputChrWnd::clipboardContent()
{
    ClipboardContent content;
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data)
        return content;
    const QString glyphMime = QString::fromLatin1(clipboard::kGlyphMime);
    if (data->hasFormat(glyphMime)) {
        content.hasGlyphs = true;
        if (auto records = parseGlyphBlock(data->data(glyphMime)))
            content.glyphs = std::move(*records);
    }
    if (data->hasText()) {
        content.hasText = true;
        content.text = data->text();
    }
    return content;
}

// Puts the selection on the clipboard in two forms at once: the glyph block, so the records can be
// pasted back exactly, and plain text for other programs. An empty selection leaves the clipboard
// as it was. The clipboard takes ownership of the QMimeData.
void CInputChrWnd::copy()
{
    const std::vector<ChrRecord> records = row_.SelectedRecords();
    if (records.empty())
        return;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(clipboard::kGlyphMime), glyphBlock(records));
    data->setText(textOf(records));
    QApplication::clipboard()->setMimeData(data);
}

// Runs a command id from the context menu against the row model. Ids with no case here do nothing.
void CInputChrWnd::OnCommand(int command)
{
    switch (command) {
    case rowcmd::kUndo:
        // The depth checks make Undo and Redo do nothing when the history in that direction is
        // empty.
        if (row_.undoDepth() > 0)
            row_.Undo();
        break;
    case rowcmd::kRedo:
        if (row_.redoDepth() > 0)
            row_.Redo();
        break;
    case rowcmd::kCut:
        if (row_.hasSelection()) {
            // The copy must come first because it reads the selected records, which CutSelection
            // then removes. Without a selection, Cut leaves the clipboard untouched.
            copy();
            row_.CutSelection();
        }
        break;
    case rowcmd::kCopy:
        copy();
        break;
    case rowcmd::kPasteGlyphs:
        // True asks Paste for the glyph records; the kPasteText case passes false to ask for the
        // text's characters.
        row_.Paste(clipboardContent(), true);
        break;
    case rowcmd::kPasteText:
        row_.Paste(clipboardContent(), false);
        break;
    case rowcmd::kDelete:
        row_.DeleteSelection();
        break;
    case rowcmd::kSelectAll:
        row_.SelectAll();
        break;
    case rowcmd::kInsertPicture:
        // The picture is not inserted here: listeners get the request, tagged with this window's
        // controlId_.
        emit insertPictureAsked(controlId_);
        break;
    default:
        break;
    }
}

// Builds the menu from a table, so each item's enabled flag sits next to its command. An entry
// with command 0 becomes a separator. Each action carries its command id as data, which
// contextMenuEvent passes back to OnCommand, and an object name of "id" followed by that id.
void CInputChrWnd::fillContextMenu(QMenu &menu)
{
    const LanguageRecord &language = languages_.current();
    const ClipboardContent clip = clipboardContent();
    const bool selection = row_.hasSelection();
    struct Item {
        int command;
        int text;  // index of the menu text
        bool enabled;
    };
    const Item items[] = {
        {rowcmd::kUndo, 0, row_.undoDepth() > 0},
        {rowcmd::kRedo, 1, row_.redoDepth() > 0},
        {0, 0, false},
        {rowcmd::kCut, 2, selection},
        {rowcmd::kCopy, 3, selection},
        {rowcmd::kPasteGlyphs, 4, clip.hasGlyphs},
        {rowcmd::kPasteText, 5, clip.hasText},
        {rowcmd::kDelete, 6, selection},
        {0, 0, false},
        {rowcmd::kSelectAll, 7, row_.canSelectAll()},
    };
    for (const Item &item : items) {
        if (item.command == 0) {
            menu.addSeparator();
            continue;
        }
        // The text is taken by index from the current language's M table.
        QAction *action = menu.addAction(fieldText(language.M[item.text]));
        action->setData(item.command);
        action->setObjectName(QStringLiteral("id%1").arg(item.command));
        action->setEnabled(item.enabled);
    }
    // A picture as LED columns, at the caret.
    menu.addSeparator();
    QAction *picture = menu.addAction(speaksChinese(language) ? QStringLiteral("插入图片…")
                                                              : QStringLiteral("Insert picture…"));
    picture->setData(rowcmd::kInsertPicture);
    picture->setObjectName(QStringLiteral("id%1").arg(rowcmd::kInsertPicture));
    // The picture item is enabled only while the row can still take blank columns.
    picture->setEnabled(row_.canAppendBlankColumns());
}

namespace {

/// The picture file a drag carries: one local file that is not a project.
QString droppedPicture(const QMimeData *data)
{
    // Anything but exactly one local file is refused; an empty string means "no picture".
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile())
        return {};
    const QString path = data->urls().constFirst().toLocalFile();
    // A path ending in ".LDAT", in any letter case, is refused like a non-picture. For example,
    // "show.ldat" gives an empty string, while "logo.png" is returned as it is.
    return path.endsWith(QStringLiteral(".LDAT"), Qt::CaseInsensitive) ? QString() : path;
}

} // namespace

void CInputChrWnd::dragEnterEvent(QDragEnterEvent *event)
{
    // Projects go on to the window, which opens them.
    if (!droppedPicture(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CInputChrWnd::dropEvent(QDropEvent *event)
{
    // The path is worked out again from the drop's own data rather than taken from the drag-enter
    // check.
    const QString path = droppedPicture(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit pictureDropped(controlId_, path);
}

void CInputChrWnd::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    // The menu's accessible name is built from the window's name, with "Row menu" when the window
    // has none.
    menu.setAccessibleName(accessibleName().isEmpty() ? QStringLiteral("Row menu") : accessibleName() + QStringLiteral(" menu"));
    fillContextMenu(menu);
    // A menu opened by keyboard or other non-mouse means appears 5,5 inside the window rather than
    // at the pointer.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                   : mapToGlobal(QPoint(5, 5));
    // exec blocks until the menu closes. It returns null when the menu is dismissed, and then no
    // command runs.
    if (QAction *chosen = menu.exec(at))
        OnCommand(chosen->data().toInt());
}

} // namespace tessivo
