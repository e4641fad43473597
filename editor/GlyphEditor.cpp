// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/GlyphEditor.h"

#include "rows/RowModel.h"

#include <algorithm>

namespace tessivo {

using namespace editor;

GlyphEditor::GlyphEditor(int boardImageWidth, QObject *parent)
    : QObject(parent),
      board_(boardImageWidth, false),
      pencil_(*this),
      shapes_{{ShapeTool(*this, kLine), ShapeTool(*this, kRectangle), ShapeTool(*this, kFilledRectangle),
               ShapeTool(*this, kEllipse), ShapeTool(*this, kFilledEllipse)}},
      fill_(*this),
      eraser_(*this),
      select_(*this, boardImageWidth)
{
    connect(&board_, &GlyphBoard::squaresChanged, this, &GlyphEditor::squaresChanged);
    connect(&board_, &GlyphBoard::boardChanged, this, &GlyphEditor::boardChanged);
    connect(&board_, &GlyphBoard::layoutChanged, this, &GlyphEditor::layoutChanged);
    connect(&board_, &GlyphBoard::layoutRefused, this, &GlyphEditor::layoutRefused);
    connect(&board_, &GlyphBoard::titleChanged, this, &GlyphEditor::titleChanged);
}

GlyphEditor::~GlyphEditor() = default;

EditorTool &GlyphEditor::currentTool()
{
    switch (state_.tool) {
    case kPencil: return pencil_;
    case kLine: return shapes_[0];
    case kRectangle: return shapes_[1];
    case kFilledRectangle: return shapes_[2];
    case kEllipse: return shapes_[3];
    case kFilledEllipse: return shapes_[4];
    case kFill: return fill_;
    case kEraser: return eraser_;
    default: return select_;
    }
}

bool GlyphEditor::LoadRow(RowModel *row, int index)
{
    if (!row)
        return false;
    // Whatever floats or is in progress ends on the row as it was bound, before the
    // board takes the row anew: a hovering eraser square never reaches the new row.
    CancelGesture();
    DropSelection();
    board_.bind(*row, index, state_.backgroundInk);
    return true;
}

// ---- the tool bar's state ----

void GlyphEditor::pickTool(int tool)
{
    CancelGesture();
    DropSelection();
    if (tool == kEraser)
        eraser_.reset();
    state_.tool = tool;
    emit toolStateChanged();
}

void GlyphEditor::setEraserSize(int size)
{
    if (state_.tool == kEraser) {
        CancelGesture();
        DropSelection();
        state_.eraserSize = size;
        eraser_.resize(size);
        emit toolStateChanged();
    }
}

void GlyphEditor::setPasteMode(int mode)
{
    if (state_.tool == kSelect) {
        state_.pasteMode = mode;
        select_.recompose();
        showOverlays();
    }
    emit toolStateChanged();
}

void GlyphEditor::setPenInk(bool ink)
{
    state_.penInk = ink;
    emit toolStateChanged();
}

void GlyphEditor::setBackgroundInk(bool ink)
{
    state_.backgroundInk = ink;
    emit toolStateChanged();
}

void GlyphEditor::setCursor(Cursor cursor)
{
    if (cursor_ == cursor)
        return;
    cursor_ = cursor;
    emit cursorChanged();
}

// ---- gestures ----

void GlyphEditor::Press(QPoint point, Button button)
{
    // A second button while a gesture runs ends that gesture; the press itself then
    // begins nothing, as the pair cannot mean a new stroke.
    if (gesture_) {
        CancelGesture();
        return;
    }
    // The drawing tools begin only on the board; the select tool decides for itself.
    if (state_.tool == kSelect || layout().onBoard(point))
        gesture_ = currentTool().press(point, button);
    if (!gesture_)
        hover(point);
}

void GlyphEditor::Move(QPoint point, bool left, bool right)
{
    if (gesture_) {
        gesture_->move(point, left, right);
        return;
    }
    hover(point);
}

void GlyphEditor::Release(QPoint point, Button button)
{
    if (!gesture_)
        return;
    if (gesture_->release(point, button)) {
        gesture_.reset();
        hover(point);
    }
}

void GlyphEditor::CancelGesture()
{
    // The gesture is taken out first: what its cancel does may call back here.
    if (std::unique_ptr<EditorGesture> gesture = std::move(gesture_))
        gesture->cancel();
}

void GlyphEditor::Leave()
{
    CancelGesture();
    // A hovering eraser square must not stay on the board when the pointer leaves the
    // canvas without a move off the board.
    if (state_.tool == kEraser)
        DropSelection();
}

void GlyphEditor::DropSelection()
{
    if (state_.tool == kEraser) {
        CancelGesture();
        eraser_.drop();
    } else if (select_.hasSelection()) {
        // A gesture on the selection cannot outlive it.
        CancelGesture();
        select_.drop();
    }
    showOverlays();
}

// ---- the selection and the board ----

void GlyphEditor::DeleteSelection()
{
    if (!hasSelection())
        return;
    CancelGesture();
    select_.erase();
}

void GlyphEditor::SelectAll()
{
    CancelGesture();
    if (state_.tool == kSelect && hasSelection())
        DropSelection();
    if (state_.tool == kEraser)
        eraser_.lift();
    if (board_.used().isEmpty())
        return;
    select_.startSteps();
    select_.lift(board_.used());
    showOverlays();
}

void GlyphEditor::TransformSelection(Transform kind)
{
    if (!hasSelection())
        return;
    CancelGesture();
    select_.transform(kind);
}

bool GlyphEditor::NudgeSelection(QPoint step)
{
    if (state_.tool != kSelect || !hasSelection() || gesture_)
        return false;
    select_.moveTo(selectionRect().topLeft() + step);
    return true;
}

bool GlyphEditor::PasteBitmap(const QImage &picture, QPoint scrollPosition)
{
    if (picture.isNull() || layout().boardWidth == 0 || layout().boardHeight == 0)
        return false;
    if (state_.tool != kSelect)
        pickTool(kSelect);
    CancelGesture();
    DropSelection();
    select_.pastePicture(picture, scrollPosition);
    return true;
}

// ---- history ----

void GlyphEditor::exchangeWithHistory(bool undo)
{
    CancelGesture();
    if (state_.tool == kSelect)
        DropSelection();
    const bool eraserWasShown = state_.tool == kEraser && eraser_.shown();
    if (state_.tool == kEraser)
        eraser_.lift();
    if (!board_.stepHistory(undo))
        return;
    board_.wholeBoardChanged();
    // The square comes back over the board as it is now, after the row has it.
    if (eraserWasShown)
        eraser_.place(eraser_.rect(), false);
}

bool GlyphEditor::UndoBoard()
{
    if (history().undoCount() == 0)
        return false;
    exchangeWithHistory(true);
    return true;
}

bool GlyphEditor::RedoBoard()
{
    if (history().redoCount() == 0)
        return false;
    exchangeWithHistory(false);
    return true;
}

QRect GlyphEditor::overlayArea() const
{
    QRect area;
    const auto around = [this](const QRect &pixels) { return layout().squaresOf(pixels).adjusted(-5, -5, 5, 5); };
    if (const auto square = eraserSquare())
        area |= around(*square);
    if (state_.tool != kEraser && hasSelection())
        area |= around(selectionRect());
    if (const auto preview = selectionPreview())
        area |= around(*preview);
    if (const auto resize = resizePreview())
        area |= around(*resize);
    return area;
}

} // namespace tessivo
