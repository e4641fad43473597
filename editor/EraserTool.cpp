// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/EraserTool.h"

#include "editor/BoardOps.h"

namespace tessivo {

using namespace editor;

namespace {

PixelRect pixelRect(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

// ---- every square the pointer visits is erased ----

class EraseGesture : public EditorGesture {
public:
    EraseGesture(ToolContext &context, EraserTool &eraser, QPoint point) : c_(context), eraser_(eraser)
    {
        eraser_.lift();
        c_.glyphBoard().pushSnapshot();
        eraser_.place(eraser_.rectAt(point), true);
    }
    void move(QPoint point, bool, bool) override
    {
        if (!c_.glyphBoard().layout().onBoard(point)) {
            c_.setCursor(Cursor::Arrow);
            eraser_.lift();
            return;
        }
        c_.setCursor(Cursor::Blank);
        const QRect square = eraser_.rectAt(point);
        if (eraser_.shown() && square == eraser_.rect())
            return;
        eraser_.place(square, true);
    }
    bool release(QPoint, Button) override { return true; }
    void cancel() override {}  // what was erased stays erased

private:
    ToolContext &c_;
    EraserTool &eraser_;
};

} // namespace

QRect EraserTool::rectAt(QPoint point) const
{
    const QPoint p = context_.glyphBoard().layout().pixelAt(point);
    const int size = state().eraserSize;
    return QRect(p.x() - size / 2, p.y() - size / 2, size, size);
}

std::optional<QRect> EraserTool::square() const
{
    if (state().tool != kEraser || !shown_)
        return std::nullopt;
    return rect_;
}

void EraserTool::place(const QRect &square, bool erasing)
{
    GlyphBoard &board = this->board();
    rect_ = square;
    saved_.fill(false);
    saved_.copyFrom(board.image(), pixelRect(square), 0, 0);
    boardops::fillRect(board.pixels(), square, state().backgroundInk, board.used());
    shown_ = true;
    if (erasing) {
        board.rectChanged(square);
        // The square now holds erased pixels: lifting it leaves them erased.
        saved_.copyFrom(board.image(), pixelRect(square), 0, 0);
    } else {
        board.shownChanged(square);  // shown on the board only; the row keeps its pixels
    }
    context_.showOverlays();
}

void EraserTool::lift()
{
    if (!shown_)
        return;
    // The board takes back what the square covered; the row never lost it (or lost it
    // to a real erase, which the saved pixels hold too).
    GlyphBoard &board = this->board();
    const QRect area = rect_ & board.used();
    if (!area.isEmpty()) {
        board.pixels().copyFrom(saved_, {area.x() - rect_.x(), area.y() - rect_.y(), area.width(), area.height()},
                                area.x(), area.y());
        board.shownChanged(area);
    }
    shown_ = false;
    context_.showOverlays();
}

void EraserTool::drop()
{
    lift();
    rect_ = QRect();
}

void EraserTool::hover(QPoint point)
{
    if (!board().layout().onBoard(point)) {
        context_.setCursor(Cursor::Arrow);
        drop();
        context_.showOverlays();
        return;
    }
    context_.setCursor(Cursor::Blank);
    const QRect square = rectAt(point);
    if (shown_ && square == rect_)
        return;  // the same square
    lift();
    place(square, false);
}

std::unique_ptr<EditorGesture> EraserTool::press(QPoint point, Button)
{
    if (!shown_) {
        hover(point);  // the first press only places the square
        return nullptr;
    }
    return std::make_unique<EraseGesture>(context_, *this, point);
}

} // namespace tessivo
