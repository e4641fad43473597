// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The select tool: a rectangle of the board lifted to float over it, framed with eight
// handles; dragged to move (either button), resized by a handle (left button), nudged
// by the arrow keys, turned, mirrored, inverted, hollowed, deleted, copied, and pasted
// in from a picture. All changes of one selection are one undo step.

#include "editor/EditorTool.h"
#include "editor/FloatingSelection.h"

#include <QImage>
#include <array>

namespace tessivo {

class SelectTool : public EditorTool {
public:
    SelectTool(ToolContext &context, int boardImageWidth) : EditorTool(context), selection_(boardImageWidth) {}
    std::unique_ptr<EditorGesture> press(QPoint point, editor::Button button) override;
    void hover(QPoint point) override;

    bool hasSelection() const { return selection_.active(); }
    const FloatingSelection &selection() const { return selection_; }
    /// The canvas squares of the selection's place.
    QRect squares() const { return board().layout().squaresOf(selection_.rect()); }
    /// The handle (0-7) at a content point of the current selection, or -1.
    int handleAt(QPoint point) const;
    /// Where each handle reacts, in content coordinates. Handles that would lie beyond the
    /// canvas's top or left edge come inside the selection, so they can be grabbed.
    std::array<QRect, 8> handleAreas() const;
    /// The pointer over a handle.
    editor::Cursor handleCursor(int handle) const { return handlesOf(squares())[size_t(handle)].cursor; }

    /// The next change of the selection begins a new undo step.
    void startSteps() { snapshotTaken_ = false; }
    /// Lifts a board rectangle into the floating image; the board does not change.
    void lift(const QRect &pixels);
    /// Writes the floating pixels onto the board at the selection.
    void stamp();
    /// The board as it is without the floating pixels, then them on top.
    void recompose();
    /// The selection ends; the board keeps what it shows.
    void drop();
    /// The floating pixels go; what was under them shows again.
    void erase();
    /// Moves the selection's top-left to a board pixel, as far as it may go.
    void moveTo(QPoint topLeft);
    void resizeTo(const QRect &target);
    void transform(editor::Transform kind);
    /// Floats the pixels of a picture at a board place; they come in as one undo step.
    void paste(const MonoImage &pixels, const QRect &place);
    /// Floats a picture at the board pixel of the top-left visible canvas point, cut to
    /// the board image: pixels less than half opaque are paper, the rest ink when darker
    /// than mid-grey.
    void pastePicture(const QImage &picture, QPoint scrollPosition);
    /// The selection as a picture for other programs: ink black, paper white.
    QImage picture() const { return selection_.picture(); }
    /// The first change of a selection and all later ones are one undo step.
    void takeSnapshotOnce();

private:
    struct Handle {
        QRect area;
        editor::Cursor cursor;
    };
    /// The handles of a selection whose squares these are: where each reacts, and its pointer.
    static std::array<Handle, 8> handlesOf(const QRect &squares);
    /// An area that reaches past the canvas's top or left edge, moved inside it.
    static QRect insideCanvas(QRect area);
    bool within(QPoint point) const { return hasSelection() && squares().contains(point); }
    /// Whether a press here resizes (a handle) rather than moves the selection.
    bool grabsHandle(QPoint point, int *handle) const;
    FloatingSelection selection_;
    bool snapshotTaken_ = false;  // the selection's changes so far are one undo step
};

} // namespace tessivo
