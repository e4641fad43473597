// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/GlyphBoard.h"

#include "rows/RowModel.h"

#include <algorithm>

namespace tessivo {

namespace {

PixelRect pixelRect(const QRect &r)
{
    // Used to hand a QRect to the MonoImage and row calls, which take x, y, width, height.
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

// The image and the history share the same dimensions: the widest row by board::kHeight lines.
GlyphBoard::GlyphBoard(int boardImageWidth, bool background, QObject *parent)
    : QObject(parent), board_(boardImageWidth, board::kHeight), history_(boardImageWidth, board::kHeight)
{
    // A new editor lays out its 144 x 16 board for the requested windows, else 16 x 16.
    if (!layout_.Layout(layout_.cellSize, layout_.requestedCharWidth, layout_.requestedCharHeight)) {
        layout_.requestedCharWidth = layout_.requestedCharHeight = 16;
        layout_.Layout(layout_.cellSize, 16, 16);
    }
    // The fill covers the laid-out board plus one more column and line.
    board_.fill({0, 0, layout_.boardWidth + 1, layout_.boardHeight + 1}, background);
}

int GlyphBoard::litCount() const
{
    int lit = 0;
    // Only the used board is scanned, not the whole image: a 40x16 board reads 640 pixels.
    for (int y = 0; y < layout_.boardHeight; ++y)
        for (int x = 0; x < layout_.boardWidth; ++x)
            lit += board_.pixel(x, y) ? 1 : 0;
    return lit;
}

void GlyphBoard::setRequestedCharSize(int width, int height)
{
    // These are only stored; they apply at the next resize or history step that lays the board
    // out.
    layout_.requestedCharWidth = width;
    layout_.requestedCharHeight = height;
}

void GlyphBoard::setOrigin(QPoint origin)
{
    layout_.origin = origin;
    // A new origin is laid out with the current window sizes, not the requested ones.
    layout_.Layout(layout_.cellSize, layout_.charWidth, layout_.charHeight);
    emit layoutChanged();
}

bool GlyphBoard::resize(int width, int height, int cell, bool background)
{
    // The size is clamped to the image: a negative width becomes 0, a width past the image becomes
    // the image width.
    width = std::clamp(width, 0, board_.width());
    height = std::clamp(height, 0, board_.height());
    const int oldWidth = layout_.boardWidth, oldHeight = layout_.boardHeight;
    if (cell == 0)
        cell = layout_.cellSize;
    layout_.boardWidth = width;
    layout_.boardHeight = height;
    // Layout reads the board size from the fields, so they are set first and restored when it
    // refuses.
    if (!layout_.Layout(cell, layout_.requestedCharWidth, layout_.requestedCharHeight)) {
        layout_.boardWidth = oldWidth;
        layout_.boardHeight = oldHeight;
        emit layoutRefused();
        return false;
    }
    // What the board gained shows the background colour.
    if (width > oldWidth)
        board_.fill({oldWidth, 0, width - oldWidth, height}, background);
    if (height > oldHeight)
        board_.fill({0, oldHeight, width, height - oldHeight}, background);
    emit layoutChanged();
    return true;
}

void GlyphBoard::bind(RowModel &row, int index, bool background)
{
    // A row with no glyphs binds zero wide.
    const int W = row.n() > 0 ? row.usedWidth() : 0;
    const int H = row.height();
    title_ = QStringLiteral("Sect%1 [%2x%3] - [%4x%5]").arg(index + 1).arg(row.rowWidth()).arg(H).arg(W).arg(H);
    emit titleChanged(title_);
    row_ = &row;
    rowIndex_ = index;
    // The history is cleared before the resize, so no step of the previous row survives.
    resetHistory();
    resize(W, H, 0, background);
    // The row's pixels are copied after the resize, so the background fill of new area cannot
    // cover them.
    board_.copyFrom(row.rowImage(), {0, 0, W, H}, 0, 0);
    emit boardChanged();
}

void GlyphBoard::pixelChanged(QPoint pixel)
{
    // A pixel outside the used board neither reaches the row nor repaints.
    if (!used().contains(pixel))
        return;
    if (row_)
        row_->PutPixel(pixel.x(), pixel.y(), board_.pixel(pixel.x(), pixel.y()));
    emit squaresChanged(QRect(pixel, QSize(1, 1)));
}

void GlyphBoard::rectChanged(const QRect &pixels)
{
    const QRect area = pixels & used();
    if (area.isEmpty())
        return;
    // Only the changed area goes back into the row: nothing beyond the board's used
    // area is ever written.
    if (row_)
        row_->PutImage(board_, pixelRect(area));
    emit squaresChanged(area);
}

void GlyphBoard::wholeBoardChanged()
{
    // boardChanged is sent even when the used board is empty and nothing is written.
    if (row_ && !used().isEmpty())
        row_->PutImage(board_, pixelRect(used()));
    emit boardChanged();
}

void GlyphBoard::shownChanged(const QRect &pixels)
{
    if (const QRect area = pixels & used(); !area.isEmpty())
        emit squaresChanged(area);
}

void GlyphBoard::pushSnapshot()
{
    history_.PushSnapshot(board_, size());
}

bool GlyphBoard::stepHistory(bool undo)
{
    QSize steppedSize = size();
    if (!(undo ? history_.Undo(board_, steppedSize) : history_.Redo(board_, steppedSize)))
        return false;
    // The board takes the size the step had; its new area keeps the step's pixels.
    const int oldWidth = layout_.boardWidth, oldHeight = layout_.boardHeight;
    layout_.boardWidth = steppedSize.width();
    layout_.boardHeight = steppedSize.height();
    // When the layout refuses, the old size is restored, but the board already holds the step's
    // pixels and true is still returned.
    if (layout_.Layout(layout_.cellSize, layout_.requestedCharWidth, layout_.requestedCharHeight)) {
        emit layoutChanged();
    } else {
        layout_.boardWidth = oldWidth;
        layout_.boardHeight = oldHeight;
        emit layoutRefused();
    }
    return true;
}

} // namespace tessivo
