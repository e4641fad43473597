// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The board the editor draws on, as a document: its pixels, its layout in character
// windows, its five-step history and the row it is bound to. Every change a tool
// reports goes straight into the bound row (only within the used board), and the
// signals say what to repaint.

#include "editor/BoardHistory.h"
#include "editor/BoardLayout.h"
#include "rows/MonoImage.h"

#include <QObject>
#include <QString>

namespace tessivo {

class RowModel;

class GlyphBoard : public QObject {
    Q_OBJECT
public:
    /// A board image `boardImageWidth` columns wide (the widest row) and 32 lines high,
    /// laid out for the requested windows (else 16 x 16) in `background`.
    GlyphBoard(int boardImageWidth, bool background, QObject *parent = nullptr);

    const MonoImage &image() const { return board_; }
    /// The pixels for a tool to change; it tells what changed with the calls below.
    MonoImage &pixels() { return board_; }
    const BoardLayout &layout() const { return layout_; }
    QRect used() const { return layout_.usedArea(); }
    QSize size() const { return QSize(layout_.boardWidth, layout_.boardHeight); }
    /// The black pixels of the used board.
    int litCount() const;

    /// The character-window size asked for (the row's glyph width plus gap by its LEDs).
    void setRequestedCharSize(int width, int height);
    /// The top-left corner of the board on the canvas.
    void setOrigin(QPoint origin);
    /// Lays the board out anew for a size and a cell size (0: the current one). Refused
    /// (the old size kept, `layoutRefused` sent) when it would need more than 255
    /// character windows. New area is filled with `background`.
    bool resize(int width, int height, int cell, bool background);

    /// Binds a row and copies its used area into the board, with a fresh history.
    void bind(RowModel &row, int index, bool background);
    RowModel *row() const { return row_; }
    int rowIndex() const { return rowIndex_; }
    /// "Sect1 [144x16] - [40x16]": row number, row width and height, used width and height.
    QString title() const { return title_; }

    // What a change of the board tells the row and the view.
    void pixelChanged(QPoint pixel);
    void rectChanged(const QRect &pixels);
    void wholeBoardChanged();
    /// These board pixels look different on the board only (a preview, the eraser's
    /// square): the row keeps its own.
    void shownChanged(const QRect &pixels);

    void pushSnapshot();
    void resetHistory() { history_.Reset(); }
    const BoardHistory &history() const { return history_; }
    /// Takes an undo (or redo) step: the board its pixels and the size it had. False
    /// when there is none.
    bool stepHistory(bool undo);

signals:
    /// These board pixels look different: repaint their squares.
    void squaresChanged(QRect pixels);
    /// The whole board looks different.
    void boardChanged();
    /// The board's size or cell size changed (the scroll sizes follow).
    void layoutChanged();
    /// A board size was refused: more than 255 character windows.
    void layoutRefused();
    void titleChanged(const QString &title);

private:
    MonoImage board_;
    BoardLayout layout_;
    BoardHistory history_;
    RowModel *row_ = nullptr;
    int rowIndex_ = -1;
    QString title_;
};

} // namespace tessivo
