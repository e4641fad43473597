// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the editor's tool bar sets: the tool, the paste mode, the colours of the two
// buttons and the eraser's size, and whether Shift constrains the shapes; and the
// editor's numbers for tools, commands, menus and cursors.

namespace tessivo {

namespace editor {
// The tools, as the editor numbers them.
constexpr int kPencil = 1, kLine = 3, kRectangle = 4, kFilledRectangle = 5, kEllipse = 6,
              kFilledEllipse = 7, kSelect = 8, kEraser = 9, kFill = 10;
// The tool bar's commands.
constexpr int kCmdPencil = 7772, kCmdLine = 7774, kCmdRectangle = 7775, kCmdFilledRectangle = 7776,
              kCmdEllipse = 7777, kCmdFilledEllipse = 7778, kCmdSelect = 7779, kCmdEraser = 7780,
              kCmdOpaque = 7784, kCmdTransparent = 7785, kCmdFill = 7787, kCmdPenInk = 7788,
              kCmdPenPaper = 7789, kCmdBackgroundInk = 7790, kCmdBackgroundPaper = 7791,
              kCmdEraser2 = 7792, kCmdEraser4 = 7793;
constexpr int kOpaque = 2, kTransparent = 1;  // paste modes
// The canvas's commands (its context menus and keys).
constexpr int kCmdUndo = 8028, kCmdRedo = 8029, kCmdCut = 8026, kCmdCopy = 8024, kCmdPaste = 8025,
              kCmdDelete = 8027, kCmdSelectAll = 8040, kCmdGrid4 = 8020, kCmdGrid6 = 8021,
              kCmdGrid8 = 8022, kCmdGrid10 = 8023, kCmdTurnLeft = 8030, kCmdTurnRight = 8031,
              kCmdTurn180 = 8032, kCmdMirrorHorizontal = 8033, kCmdMirrorVertical = 8034,
              kCmdInvert = 8035, kCmdHollow = 8036, kCmdClearBoard = 8037;
// Commands of our own beyond the editor's menus.
constexpr int kCmdAddColumns = 8041;
// What "Add columns" gives the bound row: blank characters of this many columns.
constexpr int kAddedColumns = 16;
enum class Menu { None, Pop1, Pop2, Pop3 };
enum class Button { Left, Right };
enum class Cursor { Arrow, Pencil, ThinCross, Cross, Blank, Bucket, Move, SizeNWSE, SizeNESW, SizeNS, SizeWE };

/// The tool a tool bar command picks, or 0 for a command that picks none.
int toolOfCommand(int command);
}

struct ToolState {
    int tool = editor::kPencil;
    int pasteMode = editor::kOpaque;
    bool penInk = true;          // the left button draws ink
    bool backgroundInk = false;  // the right button (and what the board gains) is ink
    int eraserSize = 2;
    bool constrained = false;    // Shift: lines at 45 degrees, squares, circles

    bool inkFor(editor::Button button) const { return button == editor::Button::Right ? backgroundInk : penInk; }
    bool opaque() const { return pasteMode == editor::kOpaque; }
    /// The tool bar's states: which items are checked and which enabled.
    bool isChecked(int command) const;
    bool isEnabled(int command) const;
};

} // namespace tessivo
