// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/SelectTool.h"

#include "rows/PictureRecords.h"

#include <algorithm>

namespace tessivo {

using namespace editor;

namespace {

/// The rectangle with the sides a handle moves taken from a pixel.
QRect movedBy(int handle, QRect r, QPoint p)
{
    switch (handle) {
    case 0: r.setLeft(p.x()); r.setTop(p.y()); break;
    case 1: r.setLeft(p.x()); r.setBottom(p.y()); break;
    case 2: r.setRight(p.x()); r.setBottom(p.y()); break;
    case 3: r.setRight(p.x()); r.setTop(p.y()); break;
    case 4: r.setTop(p.y()); break;
    case 5: r.setLeft(p.x()); break;
    case 6: r.setBottom(p.y()); break;
    default: r.setRight(p.x()); break;
    }
    return r;
}

// ---- a new selection's drag ----

class MarqueeGesture : public EditorGesture {
public:
    MarqueeGesture(ToolContext &context, SelectTool &tool, QPoint point)
        : c_(context), tool_(tool), start_(point), end_(point)
    {
        tool_.startSteps();
        c_.showOverlays();
    }
    void move(QPoint point, bool, bool) override
    {
        end_ = point;
        c_.showOverlays();
    }
    bool release(QPoint point, Button) override
    {
        end_ = point;
        const BoardLayout &layout = c_.glyphBoard().layout();
        const QRect pixels = spanned(layout.pixelAt(start_), layout.pixelAt(end_)) & c_.glyphBoard().used();
        // A single pixel makes no selection.
        if (pixels.width() > 1 || pixels.height() > 1)
            tool_.lift(pixels);
        end_ = start_;
        c_.showOverlays();
        return true;
    }
    void cancel() override
    {
        end_ = start_;
        c_.showOverlays();
    }
    std::optional<QRect> marquee() const override
    {
        const BoardLayout &layout = c_.glyphBoard().layout();
        const QPoint a = layout.pixelAt(start_), b = layout.pixelAt(end_);
        if (a == b)
            return std::nullopt;  // no frame while both ends are on one pixel
        return spanned(a, b);
    }

private:
    ToolContext &c_;
    SelectTool &tool_;
    QPoint start_, end_;
};

// ---- moving the selection (either button) ----

class MoveGesture : public EditorGesture {
public:
    MoveGesture(ToolContext &context, SelectTool &tool, QPoint point)
        : c_(context),
          tool_(tool),
          grabbed_(context.glyphBoard().layout().pixelFloorAt(point)),
          startTopLeft_(tool.selection().rect().topLeft())
    {
        c_.setCursor(Cursor::Move);
    }
    void move(QPoint point, bool, bool) override
    {
        // Every step starts from where the drag began, so a drag out and back returns
        // exactly, however far beyond the board it went.
        tool_.moveTo(startTopLeft_ + c_.glyphBoard().layout().pixelFloorAt(point) - grabbed_);
    }
    bool release(QPoint, Button) override { return true; }
    void cancel() override {}  // the selection stays where it is shown

private:
    ToolContext &c_;
    SelectTool &tool_;
    QPoint grabbed_;
    QPoint startTopLeft_;
};

// ---- resizing by a handle (left button) ----

class ResizeGesture : public EditorGesture {
public:
    ResizeGesture(ToolContext &context, SelectTool &tool, int handle)
        : c_(context), tool_(tool), handle_(handle), target_(tool.selection().rect())
    {
        c_.setCursor(tool_.handleCursor(handle_));
        c_.showOverlays();
    }
    void move(QPoint point, bool, bool) override
    {
        const QRect moved = movedBy(handle_, tool_.selection().rect(), c_.glyphBoard().layout().pixelFloorAt(point));
        QRect pixels = spanned(moved.topLeft(), moved.bottomRight());
        // Never larger than the floating image that holds the pixels.
        const QSize room = tool_.selection().capacity();
        pixels.setWidth(std::min(pixels.width(), room.width()));
        pixels.setHeight(std::min(pixels.height(), room.height()));
        target_ = pixels;
        c_.showOverlays();
    }
    bool release(QPoint, Button button) override
    {
        if (button != Button::Left)
            return false;  // the right button does not end a resize
        if (target_ != tool_.selection().rect())
            tool_.resizeTo(target_);
        resized_ = true;
        c_.showOverlays();
        return true;
    }
    void cancel() override
    {
        resized_ = true;
        c_.showOverlays();
    }
    std::optional<QRect> resizeTarget() const override
    {
        if (resized_)
            return std::nullopt;
        return target_;
    }

private:
    ToolContext &c_;
    SelectTool &tool_;
    int handle_;
    QRect target_;
    bool resized_ = false;
};

} // namespace

std::unique_ptr<EditorGesture> SelectTool::press(QPoint point, Button button)
{
    int handle = -1;
    if (grabsHandle(point, &handle)) {
        // Only the left button resizes.
        if (button == Button::Left)
            return std::make_unique<ResizeGesture>(context_, *this, handle);
        return nullptr;
    }
    // The press tests where it is; no earlier hover decides.
    if (within(point))
        return std::make_unique<MoveGesture>(context_, *this, point);
    if (hasSelection())
        drop();
    if (button != Button::Left || !board().layout().onBoard(point))
        return nullptr;
    return std::make_unique<MarqueeGesture>(context_, *this, point);
}

void SelectTool::hover(QPoint point)
{
    // The move arrow over the selection, a sizing arrow over a handle.
    int handle = -1;
    if (grabsHandle(point, &handle))
        context_.setCursor(handleCursor(handle));
    else if (within(point))
        context_.setCursor(Cursor::Move);
    else
        EditorTool::hover(point);
}

std::array<SelectTool::Handle, 8> SelectTool::handlesOf(const QRect &squares)
{
    const int L = squares.left(), T = squares.top(), R = squares.right(), B = squares.bottom();
    const int mx = (L + R + 1) / 2, my = (T + B + 1) / 2;
    const auto span = [](int x0, int x1, int y0, int y1) { return QRect(QPoint(x0, y0), QPoint(x1, y1)); };
    return {{{span(L - 2, L + 2, T - 2, T + 2), Cursor::SizeNWSE},
             {span(L - 2, L + 2, B - 1, B + 3), Cursor::SizeNESW},
             {span(R - 1, R + 3, B - 1, B + 3), Cursor::SizeNWSE},
             {span(R - 1, R + 3, T - 2, T + 2), Cursor::SizeNESW},
             {span(mx - 2, mx + 2, T - 2, T + 2), Cursor::SizeNS},
             {span(L - 2, L + 2, my - 2, my + 2), Cursor::SizeWE},
             {span(mx - 2, mx + 2, B - 1, B + 3), Cursor::SizeNS},
             {span(R - 1, R + 3, my - 2, my + 2), Cursor::SizeWE}}};
}

QRect SelectTool::insideCanvas(QRect area)
{
    // Only an area that reaches into the canvas: one wholly beyond it stays there.
    if (area.left() < 0 && area.right() >= 0)
        area.moveLeft(0);
    if (area.top() < 0 && area.bottom() >= 0)
        area.moveTop(0);
    return area;
}

std::array<QRect, 8> SelectTool::handleAreas() const
{
    std::array<QRect, 8> areas{};
    if (!hasSelection())
        return areas;
    const auto handles = handlesOf(squares());
    for (size_t h = 0; h < 8; ++h)
        areas[h] = insideCanvas(handles[h].area);
    return areas;
}

int SelectTool::handleAt(QPoint point) const
{
    if (!hasSelection())
        return -1;
    const auto areas = handleAreas();
    for (int h = 0; h < 8; ++h)
        if (areas[size_t(h)].contains(point))
            return h;
    return -1;
}

bool SelectTool::grabsHandle(QPoint point, int *handle) const
{
    if (!hasSelection())
        return false;
    const auto handles = handlesOf(squares());
    const auto areas = handleAreas();
    // A handle brought inside the selection at the canvas's edge wins over the move the
    // selection's squares offer; elsewhere the squares win.
    for (int h = 0; h < 8; ++h) {
        if (areas[size_t(h)] != handles[size_t(h)].area && areas[size_t(h)].contains(point)) {
            *handle = h;
            return true;
        }
    }
    if (within(point))
        return false;
    *handle = handleAt(point);
    return *handle >= 0;
}

void SelectTool::takeSnapshotOnce()
{
    if (!snapshotTaken_) {
        board().pushSnapshot();
        snapshotTaken_ = true;
    }
}

void SelectTool::lift(const QRect &pixels)
{
    selection_.lift(board().image(), pixels, board().used(), state().backgroundInk);
}

void SelectTool::stamp()
{
    selection_.stamp(board().pixels(), board().used(), state().opaque(), state().backgroundInk);
}

void SelectTool::recompose()
{
    if (!hasSelection())
        return;
    selection_.recompose(board().pixels(), board().used(), state().opaque(), state().backgroundInk);
    board().wholeBoardChanged();
}

void SelectTool::drop()
{
    selection_.drop();
    context_.showOverlays();
}

void SelectTool::moveTo(QPoint topLeft)
{
    const QRect old = selection_.rect();
    const QPoint target = selection_.clampedTopLeft(topLeft, board().size());
    if (target == old.topLeft())
        return;
    takeSnapshotOnce();
    selection_.moveTo(target, board().size());
    selection_.recompose(board().pixels(), board().used(), state().opaque(), state().backgroundInk);
    board().rectChanged(old);
    board().rectChanged(selection_.rect());
    context_.showOverlays();
}

void SelectTool::resizeTo(const QRect &target)
{
    takeSnapshotOnce();
    selection_.resizeTo(target);
    recompose();
    if (target.width() <= 1 && target.height() <= 1)
        selection_.drop();
}

void SelectTool::erase()
{
    if (!hasSelection())
        return;
    takeSnapshotOnce();
    selection_.restoreBackground(board().pixels(), board().used());
    selection_.drop();
    context_.showOverlays();
    board().wholeBoardChanged();
}

void SelectTool::transform(Transform kind)
{
    if (!hasSelection())
        return;
    takeSnapshotOnce();
    selection_.transform(kind);
    recompose();
    context_.showOverlays();
}

void SelectTool::pastePicture(const QImage &picture, QPoint scrollPosition)
{
    // At most the board image; a larger picture is cut to its top-left.
    const MonoImage &image = board().image();
    const int w = std::min(picture.width(), image.width());
    const int h = std::min(picture.height(), image.height());
    const BoardLayout &at = board().layout();
    const QRect area = at.boardRect();
    const int x = std::clamp((scrollPosition.x() - area.left()) / at.cellSize, 0, at.boardWidth);
    const int y = std::clamp((scrollPosition.y() - area.top()) / at.cellSize, 0, at.boardHeight);
    // Transparent pixels are paper; of the rest, those darker than mid-grey are ink, so
    // an anti-aliased picture keeps its shape and our own black and white come back as
    // they were copied.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    MonoImage pixels(w, h);
    for (int j = 0; j < h; ++j) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(j));
        for (int i = 0; i < w; ++i)
            pixels.setPixel(i, j, isLitPixel(line[i]));
    }
    paste(pixels, QRect(x, y, w, h));
}

void SelectTool::paste(const MonoImage &pixels, const QRect &place)
{
    board().pushSnapshot();
    snapshotTaken_ = true;
    // Nothing is lifted: moving or deleting the pasted pixels shows the board as it was.
    selection_.floatOver(board().image(), board().used(), pixels, place);
    stamp();
    board().wholeBoardChanged();
    context_.showOverlays();
}

} // namespace tessivo
