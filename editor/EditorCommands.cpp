// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The glyph editor's commands: the board's own (clear, grid size, room to draw), and
// the commands by number (the tool bar's, the canvas's menus and keys), which menu opens
// where, and which items can be used now. The windows' actions run them.

#include "editor/GlyphEditor.h"

#include "editor/BoardOps.h"
#include "rows/RowModel.h"

#include <algorithm>

namespace tessivo {

using namespace editor;

// A nonzero result from toolOfCommand means the number picks a tool. The other tool bar numbers
// come in pairs that set one setting each; for example kCmdEraser4 sets the eraser size to 4.
// false means the number is not a tool bar command.
bool GlyphEditor::OnCommand(int command)
{
    if (const int picked = toolOfCommand(command)) {
        pickTool(picked);
        return true;
    }
    switch (command) {
    case kCmdEraser2:
    case kCmdEraser4: setEraserSize(command == kCmdEraser2 ? 2 : 4); return true;
    case kCmdOpaque:
    case kCmdTransparent: setPasteMode(command == kCmdOpaque ? kOpaque : kTransparent); return true;
    case kCmdPenInk:
    case kCmdPenPaper: setPenInk(command == kCmdPenInk); return true;
    case kCmdBackgroundInk:
    case kCmdBackgroundPaper: setBackgroundInk(command == kCmdBackgroundInk); return true;
    default: return false;
    }
}

void GlyphEditor::ClearBoard()
{
    // The running gesture is cancelled before the snapshot is pushed, so undo returns to the board
    // as it was. The used area is then filled with the background colour and the whole board is
    // reported changed.
    CancelGesture();
    board_.pushSnapshot();
    DropSelection();
    boardops::fillRect(board_.pixels(), board_.used(), state_.backgroundInk, board_.used());
    board_.wholeBoardChanged();
}

bool GlyphEditor::SetGridSize(int cell)
{
    CancelGesture();
    DropSelection();
    // The board keeps its width and height and only the cell size changes. On failure boardChanged
    // is not emitted.
    if (!ResizeBoard(layout().boardWidth, layout().boardHeight, cell))
        return false;
    emit boardChanged();
    return true;
}

bool GlyphEditor::StepGridSize(int direction)
{
    // The step moves one entry through kGridSizes. If the current size is not in the list, or the
    // step would go past either end, nothing changes and the result is false.
    const auto *sizes = std::begin(board::kGridSizes), *end = std::end(board::kGridSizes);
    const auto *at = std::find(sizes, end, layout().cellSize);
    if (at == end)
        return false;
    if (direction > 0 && at + 1 != end)
        return SetGridSize(*(at + 1));
    if (direction < 0 && at != sizes)
        return SetGridSize(*(at - 1));
    return false;
}

bool GlyphEditor::AddColumns(int columns)
{
    if (!boundRow())
        return false;
    CancelGesture();
    DropSelection();
    // The row tells the document, which binds the board to it again.
    return boundRow()->AppendBlankColumns(columns);
}

bool GlyphEditor::OnCanvasCommand(int command, QPoint scrollPosition, const QImage &clipboard, QImage *copied)
{
    switch (command) {
    case kCmdUndo: return UndoBoard();
    case kCmdRedo: return RedoBoard();
    case kCmdCut:
    case kCmdCopy:
        // copied may be null; the command then still succeeds without producing an image. Cut
        // copies before deleting, so the copy holds the pixels.
        if (!hasSelection())
            return false;
        if (copied)
            *copied = CopySelection();
        if (command == kCmdCut)
            DeleteSelection();
        return true;
    case kCmdPaste: return PasteBitmap(clipboard, scrollPosition);
    case kCmdDelete:
        // Delete reports true under any tool but removes the selection only while the select tool
        // is active.
        if (tool() == kSelect)
            DeleteSelection();
        return true;
    case kCmdSelectAll: SelectAll(); return true;
    case kCmdGrid4: return SetGridSize(4);
    case kCmdGrid6: return SetGridSize(6);
    case kCmdGrid8: return SetGridSize(8);
    case kCmdGrid10: return SetGridSize(10);
    case kCmdTurnLeft: TransformSelection(Transform::TurnLeft); return true;
    case kCmdTurnRight: TransformSelection(Transform::TurnRight); return true;
    case kCmdTurn180: TransformSelection(Transform::Turn180); return true;
    case kCmdMirrorHorizontal: TransformSelection(Transform::MirrorHorizontal); return true;
    case kCmdMirrorVertical: TransformSelection(Transform::MirrorVertical); return true;
    case kCmdInvert: TransformSelection(Transform::Invert); return true;
    case kCmdHollow: TransformSelection(Transform::Hollow); return true;
    case kCmdClearBoard: ClearBoard(); return true;
    case kCmdAddColumns: return AddColumns(kAddedColumns);
    default: return false;
    }
}

bool GlyphEditor::OnKey(int key)
{
    // Escape cancels a gesture under any tool. Other tools consume only Escape, and under the
    // select tool the arrows nudge the selection by one cell.
    if (key == Qt::Key_Escape)
        CancelGesture();
    if (tool() != kSelect)
        return key == Qt::Key_Escape;
    switch (key) {
    case Qt::Key_Delete: DeleteSelection(); return true;
    case Qt::Key_Escape:
        if (hasSelection())
            DropSelection();
        return true;
    case Qt::Key_Left: return NudgeSelection({-1, 0});
    case Qt::Key_Right: return NudgeSelection({1, 0});
    case Qt::Key_Up: return NudgeSelection({0, -1});
    case Qt::Key_Down: return NudgeSelection({0, 1});
    default: return false;
    }
}

Menu GlyphEditor::menuAt(QPoint point) const
{
    // Pop1 opens only off the board when drawing tools are active. With the select tool, a point
    // inside the selection gives Pop3 and anywhere else gives Pop2.
    if (tool() != kSelect)
        return layout().onBoard(point) ? Menu::None : Menu::Pop1;
    return hasSelection() && rubberRect().contains(point) ? Menu::Pop3 : Menu::Pop2;
}

std::pair<Menu, QPoint> GlyphEditor::keyboardMenu() const
{
    // For a keyboard request the menu is anchored at the top-left of the first square, or at the
    // selection's centre when there is a selection.
    const QPoint corner = layout().squaresOf(QRect(0, 0, 1, 1)).topLeft();
    if (tool() != kSelect)
        return {Menu::Pop1, corner};
    return hasSelection() ? std::pair{Menu::Pop3, rubberRect().center()} : std::pair{Menu::Pop2, corner};
}

bool GlyphEditor::isCommandEnabled(int command, bool clipboardHasPicture) const
{
    // Any command not listed here is always enabled. Paste also needs a board with nonzero width
    // and height.
    switch (command) {
    case kCmdUndo: return history().undoCount() > 0;
    case kCmdRedo: return history().redoCount() > 0;
    case kCmdPaste: return clipboardHasPicture && layout().boardWidth > 0 && layout().boardHeight > 0;
    case kCmdCopy:
    case kCmdCut:
    case kCmdDelete: return hasSelection();
    case kCmdAddColumns: return boundRow() && boundRow()->canAppendBlankColumns();
    default: return true;
    }
}

} // namespace tessivo
