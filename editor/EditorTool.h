// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A tool of the glyph editor and the gesture it begins. A press begins a gesture of the
// current tool, moves drag it, the release of its button ends it; whatever else happens
// in between cancels it, and what it drew stays while what it only previewed goes. A
// gesture exists only while its button is held, so no state of an ended gesture can act
// on a later move; gestures change the board through the board's own calls and never
// end themselves.

#include "editor/GlyphBoard.h"
#include "editor/ToolState.h"

#include <QPoint>
#include <QRect>
#include <memory>
#include <optional>

namespace tessivo {

/// What a tool works with: the board, the tool bar's state, and the editor's pointer
/// and overlays.
class ToolContext {
public:
    virtual ~ToolContext() = default;
    virtual GlyphBoard &glyphBoard() = 0;
    virtual const ToolState &state() const = 0;
    virtual void setCursor(editor::Cursor cursor) = 0;
    /// The pointer of the current tool.
    virtual void showToolCursor() = 0;
    /// What is drawn over the board (a frame, a square) changed.
    virtual void showOverlays() = 0;
};

class EditorGesture {
public:
    virtual ~EditorGesture() = default;
    virtual void move(QPoint point, bool left, bool right) = 0;
    /// A button was let go; true when that ends the gesture.
    virtual bool release(QPoint point, editor::Button button) = 0;
    /// The gesture ends without its release: what it drew stays, previews go.
    virtual void cancel() = 0;
    /// The board rectangle a new selection's drag spans.
    virtual std::optional<QRect> marquee() const { return std::nullopt; }
    /// The board rectangle a resize would give.
    virtual std::optional<QRect> resizeTarget() const { return std::nullopt; }
};

class EditorTool {
public:
    explicit EditorTool(ToolContext &context) : context_(context) {}
    virtual ~EditorTool() = default;
    EditorTool(const EditorTool &) = delete;
    EditorTool &operator=(const EditorTool &) = delete;

    /// The pointer this tool shows over the board.
    virtual editor::Cursor cursor() const { return editor::Cursor::Cross; }
    /// The gesture a press on the board begins; none for a press that does its work at
    /// once (fill) or begins nothing.
    virtual std::unique_ptr<EditorGesture> press(QPoint point, editor::Button button) = 0;
    /// The pointer rests at a point with no gesture: the pointer it shows.
    virtual void hover(QPoint point);

protected:
    ToolContext &context_;
    GlyphBoard &board() { return context_.glyphBoard(); }
    const GlyphBoard &board() const { return context_.glyphBoard(); }
    const ToolState &state() const { return context_.state(); }
};

} // namespace tessivo
