// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/DrawingTools.h"

#include "editor/BoardOps.h"

namespace tessivo {

using namespace editor;

namespace {

// ---- pencil: a connected stroke, one undo step ----

class PencilGesture : public EditorGesture {
public:
    // The snapshot is taken at the press, so the whole stroke is undone in one step.
    PencilGesture(ToolContext &context, QPoint point, Button button) : c_(context), last_(point), button_(button)
    {
        c_.glyphBoard().pushSnapshot();
        c_.showToolCursor();
    }
    void move(QPoint point, bool, bool) override
    {
        GlyphBoard &board = c_.glyphBoard();
        // Each move plots the segment from the last point, so a fast drag still leaves a connected
        // line. Pixels outside the used area are skipped.
        const boardops::Pixels line = boardops::segment(board.layout().pixelAt(last_), board.layout().pixelAt(point));
        boardops::plot(board.pixels(), line, c_.state().inkFor(button_), board.used());
        board.rectChanged(boardops::bounds(line));
        // The next segment starts where this one ended.
        last_ = point;
    }
    bool release(QPoint point, Button button) override
    {
        // A release of the other button answers false and leaves the stroke as it is.
        if (button != button_)
            return false;
        GlyphBoard &board = c_.glyphBoard();
        // The release point is plotted itself: a click without any move never reached move(), so
        // this is its only pixel.
        if (board.layout().onBoard(point)) {
            const QPoint p = board.layout().pixelAt(point);
            if (board.used().contains(p)) {
                board.pixels().setPixel(p.x(), p.y(), c_.state().inkFor(button_));
                board.pixelChanged(p);
            }
        }
        return true;
    }
    // Cancelling undoes nothing, because the stroke's pixels were written as it went.
    void cancel() override {}  // the stroke so far is in the row already

private:
    ToolContext &c_;
    QPoint last_;
    Button button_;
};

// ---- line, rectangles, ellipses: a preview while dragged, the shape at the release ----

class ShapeGesture : public EditorGesture {
public:
    ShapeGesture(ToolContext &context, int shape, QPoint point, Button button)
        : c_(context), shape_(shape), start_(point), button_(button)
    {
        // One snapshot per shape, taken before any preview flips pixels.
        c_.glyphBoard().pushSnapshot();
        c_.showToolCursor();
    }
    // Removing the preview here means a gesture dropped without release or cancel leaves no
    // inverted pixels behind.
    ~ShapeGesture() override { removePreview(); }
    void move(QPoint point, bool, bool) override
    {
        // The old preview is flipped back first, so the board never holds two previews at once.
        removePreview();
        preview_ = outline(c_.glyphBoard().layout().pixelAt(start_), end(point));
        boardops::invert(c_.glyphBoard().pixels(), preview_, c_.glyphBoard().used());
        previewShown_ = true;
        c_.glyphBoard().shownChanged(boardops::bounds(preview_));
    }
    bool release(QPoint point, Button button) override
    {
        if (button != button_)
            return false;
        // Restores the pixels as they were before the drag, then draws the shape in real ink.
        removePreview();
        GlyphBoard &board = c_.glyphBoard();
        MonoImage &pixels = board.pixels();
        const QPoint a = board.layout().pixelAt(start_), b = end(point);
        const QRect box = spanned(a, b);
        const bool ink = c_.state().inkFor(button_);
        switch (shape_) {
        case kLine: boardops::plot(pixels, boardops::segment(a, b), ink, board.used()); break;
        case kRectangle: boardops::plot(pixels, boardops::rectangleOutline(box), ink, board.used()); break;
        case kFilledRectangle: boardops::fillRect(pixels, box, ink, board.used()); break;
        case kEllipse: boardops::plot(pixels, boardops::ellipseOutline(box), ink, board.used()); break;
        // Covers kFilledEllipse and any other number.
        default: boardops::plot(pixels, boardops::ellipseArea(box), ink, board.used()); break;
        }
        board.rectChanged(box);
        return true;
    }
    void cancel() override { removePreview(); }

private:
    /// The pixel the shape ends at: the pointer's, or with Shift the constrained one.
    QPoint end(QPoint point) const
    {
        const BoardLayout &layout = c_.glyphBoard().layout();
        const QPoint b = layout.pixelAt(point);
        // With Shift held the end pixel is constrained relative to the start; the last argument
        // tells whether the shape is a line.
        return c_.state().constrained ? boardops::constrainedEnd(layout.pixelAt(start_), b, shape_ == kLine) : b;
    }
    boardops::Pixels outline(QPoint a, QPoint b) const
    {
        switch (shape_) {
        case kLine: return boardops::segment(a, b);
        case kRectangle:
        // Filled rectangles and filled ellipses are previewed by their outlines only.
        case kFilledRectangle: return boardops::rectangleOutline(spanned(a, b));
        default: return boardops::ellipseOutline(spanned(a, b));
        }
    }
    // The preview is drawn by flipping board pixels, so flipping them again removes it.
    void removePreview()
    {
        // Without this guard a second call would invert the same pixels again and bring the
        // preview back.
        if (!previewShown_)
            return;
        boardops::invert(c_.glyphBoard().pixels(), preview_, c_.glyphBoard().used());
        previewShown_ = false;
        c_.glyphBoard().shownChanged(boardops::bounds(preview_));
    }

    ToolContext &c_;
    int shape_;
    QPoint start_;
    Button button_;
    bool previewShown_ = false;
    boardops::Pixels preview_;
};

} // namespace

std::unique_ptr<EditorGesture> PencilTool::press(QPoint point, Button button)
{
    return std::make_unique<PencilGesture>(context_, point, button);
}

Cursor ShapeTool::cursor() const
{
    // A thin cross for the line tool, and the plain cross for every other shape.
    return shape_ == kLine ? Cursor::ThinCross : Cursor::Cross;
}

std::unique_ptr<EditorGesture> ShapeTool::press(QPoint point, Button button)
{
    return std::make_unique<ShapeGesture>(context_, shape_, point, button);
}

std::unique_ptr<EditorGesture> FillTool::press(QPoint point, Button button)
{
    // One undo step, done at the press.
    board().pushSnapshot();
    context_.showToolCursor();
    // The fill is complete at the press and no gesture follows. The board is only redrawn when
    // floodFill reports a change.
    if (boardops::floodFill(board().pixels(), board().layout().pixelAt(point), state().inkFor(button), board().used()))
        board().wholeBoardChanged();
    return nullptr;
}

} // namespace tessivo
