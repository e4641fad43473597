// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The glyph editor without a window, a façade over its parts: the board as a document
// (GlyphBoard: pixels, layout, history, the bound row), the tool bar's state
// (ToolState), one object per tool owning its gestures (DrawingTools, EraserTool,
// SelectTool) and the commands by number (EditorCommands). The canvas window converts
// its events to content coordinates and calls the gestures; the signals say what to
// repaint.

#include "editor/DrawingTools.h"
#include "editor/EraserTool.h"
#include "editor/GlyphBoard.h"
#include "editor/SelectTool.h"
#include "editor/ToolState.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace tessivo {

class RowModel;

class GlyphEditor : public QObject, private ToolContext {
    Q_OBJECT
public:
    /// A board image `boardImageWidth` columns wide (the widest row) and 32 lines high.
    explicit GlyphEditor(int boardImageWidth, QObject *parent = nullptr);
    ~GlyphEditor() override;

    // ---- the board ----
    const MonoImage &board() const { return board_.image(); }
    const BoardLayout &layout() const { return board_.layout(); }
    int boardImageWidth() const { return board_.image().width(); }
    int litCount() const { return board_.litCount(); }
    void setRequestedCharSize(int width, int height) { board_.setRequestedCharSize(width, height); }
    /// Lays the board out anew for a size and a cell size (0: the current one); refused
    /// (`layoutRefused`) beyond 255 character windows. New area takes the background.
    bool ResizeBoard(int width, int height, int cell) { return board_.resize(width, height, cell, state_.backgroundInk); }
    /// The top-left corner of the board on the canvas (the window's client origin).
    void setOrigin(QPoint origin) { board_.setOrigin(origin); }

    // ---- the row ----
    /// Binds a row and copies its used area into the board; false without a row.
    bool LoadRow(RowModel *row, int index);
    RowModel *boundRow() const { return board_.row(); }
    int rowIndex() const { return board_.rowIndex(); }
    QString title() const { return board_.title(); }

    // ---- tools, colours, paste mode ----
    int tool() const { return state_.tool; }
    int pasteMode() const { return state_.pasteMode; }
    int eraserSize() const { return state_.eraserSize; }
    bool penInk() const { return state_.penInk; }
    bool backgroundInk() const { return state_.backgroundInk; }
    /// Puts the current tool down (its gesture and what floats end) and picks another.
    void pickTool(int tool);
    void setEraserSize(int size);
    void setPasteMode(int mode);
    void setPenInk(bool ink);
    void setBackgroundInk(bool ink);
    /// A tool bar command (7772-7793); false for any other number.
    bool OnCommand(int command);
    bool isChecked(int command) const { return state_.isChecked(command); }
    bool isEnabled(int command) const { return state_.isEnabled(command); }

    // ---- gestures, in content coordinates ----
    // A press begins a gesture of the current tool, moves drag it, the release of its
    // button ends it. Whatever else happens in between (a context menu, Escape, a tool
    // change, a lost focus, the pointer leaving, another row) cancels it the one way
    // CancelGesture does.
    void Press(QPoint point, editor::Button button);
    /// A move; `left` and `right` say which buttons are held.
    void Move(QPoint point, bool left, bool right);
    void Release(QPoint point, editor::Button button);
    void CancelGesture();
    /// The pointer left the canvas: with no button held the gesture ends and a square
    /// the eraser only hovered is lifted.
    void Leave();
    /// Shift held: lines keep to multiples of 45 degrees, rectangles square, ellipses round.
    void setConstrained(bool constrained) { state_.constrained = constrained; }
    editor::Cursor cursor() const { return cursor_; }
    bool gestureActive() const { return gesture_ != nullptr; }
    /// Ends what floats on the board: with the eraser its square is lifted; otherwise the
    /// selection ends and the board keeps what it shows. Either ends a gesture on it.
    void DropSelection();

    // ---- the selection ----
    bool hasSelection() const { return select_.hasSelection(); }
    /// The board rectangle of the selection (it may lie beside the board while moved).
    QRect selectionRect() const { return select_.selection().rect(); }
    QSize selectionSize() const { return selectionRect().size(); }
    /// The canvas squares of the selection's place.
    QRect rubberRect() const { return select_.squares(); }
    /// The floating pixels: the selection's top-left width x height.
    const MonoImage &floatImage() const { return select_.selection().image(); }
    void LiftSelection(const QRect &pixels) { select_.lift(pixels); }
    void StampSelection() { select_.stamp(); }
    void RecomposeSelection() { select_.recompose(); }
    void DeleteSelection();
    void SelectAll();
    void TransformSelection(editor::Transform kind);
    /// Moves a floating selection by board pixels (the arrow keys), one undo step with
    /// every other change of the same selection.
    bool NudgeSelection(QPoint step);
    void ClearBoard();
    /// Lays the board out again with another cell size.
    bool SetGridSize(int cell);
    /// The next grid size up or down (4, 6, 8, 10), at the ends the same.
    bool StepGridSize(int direction);
    /// Gives the bound row `columns` more blank columns at its end, within the row's
    /// limits, so there is room to draw; false when none fit.
    bool AddColumns(int columns);
    QImage CopySelection() const { return select_.picture(); }
    /// Floats a picture at the board pixel of the top-left visible canvas point, cut to
    /// the board image; switches to the select tool. Pixels less than half opaque are
    /// paper, the rest ink when darker than mid-grey. Nothing for an empty board or picture.
    bool PasteBitmap(const QImage &picture, QPoint scrollPosition);
    /// A canvas command (undo, clipboard, transformations, grid sizes); the clipboard's
    /// picture comes in for a paste and goes out for a copy.
    bool OnCanvasCommand(int command, QPoint scrollPosition, const QImage &clipboard, QImage *copied);
    /// A key: Delete and Escape with the select tool, the arrows with a selection.
    bool OnKey(int key);
    /// Escape closes the editor when there is neither a gesture to cancel nor a
    /// selection to drop.
    bool escapeCloses() const { return !gestureActive() && !hasSelection(); }

    // ---- context menus ----
    /// The menu a right click at a content point opens.
    editor::Menu menuAt(QPoint point) const;
    /// The menu the keyboard's menu key opens and the content point it opens at.
    std::pair<editor::Menu, QPoint> keyboardMenu() const;
    /// Whether a menu item can be used now (the clipboard's picture told apart).
    bool isCommandEnabled(int command, bool clipboardHasPicture) const;

    // ---- overlays ----
    std::optional<QRect> eraserSquare() const { return eraser_.square(); }
    /// The board rectangle a new selection's drag spans, while it is dragged.
    std::optional<QRect> selectionPreview() const { return gesture_ ? gesture_->marquee() : std::nullopt; }
    /// The board rectangle a resize would give, while a handle is dragged.
    std::optional<QRect> resizePreview() const { return gesture_ ? gesture_->resizeTarget() : std::nullopt; }
    int handleAt(QPoint point) const { return select_.handleAt(point); }
    std::array<QRect, 8> handleAreas() const { return select_.handleAreas(); }
    /// The canvas area of everything drawn over the board now.
    QRect overlayArea() const;

    // ---- history ----
    void PushSnapshot() { board_.pushSnapshot(); }
    void ResetHistory() { board_.resetHistory(); }
    const BoardHistory &history() const { return board_.history(); }
    bool UndoBoard();
    bool RedoBoard();

signals:
    void squaresChanged(QRect pixels);
    void boardChanged();
    void layoutChanged();
    void layoutRefused();
    /// The overlays (eraser outline, selection frame) moved.
    void overlayChanged();
    void titleChanged(const QString &title);
    /// The tool, a colour, the eraser size or the paste mode changed.
    void toolStateChanged();
    void cursorChanged();

private:
    // What the tools work with.
    GlyphBoard &glyphBoard() override { return board_; }
    const ToolState &state() const override { return state_; }
    void setCursor(editor::Cursor cursor) override;
    void showToolCursor() override { setCursor(currentTool().cursor()); }
    void showOverlays() override { emit overlayChanged(); }

    EditorTool &currentTool();
    void hover(QPoint point) { currentTool().hover(point); }
    void exchangeWithHistory(bool undo);

    GlyphBoard board_;
    ToolState state_;
    PencilTool pencil_;
    std::array<ShapeTool, 5> shapes_;  // line, rectangle, filled rectangle, ellipse, filled ellipse
    FillTool fill_;
    EraserTool eraser_;
    SelectTool select_;
    editor::Cursor cursor_ = editor::Cursor::Arrow;
    // The gesture of the button held now; none between gestures.
    std::unique_ptr<EditorGesture> gesture_;
};

} // namespace tessivo
