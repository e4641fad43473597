# SPDX-FileCopyrightText: 2026 Tessivo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The glyph editor as a person uses it on a desktop: the right button draws in the
background colour with every tool (X11 sends the context-menu event with the right
press), a menu opened inside a selection and closed leaves no drag behind, and the
editor can be worked from the keyboard."""

import os
import re

import harness
from harness import SessionTest, name_of, states_of, text_of, wait_for, xdo

CELL = 6  # the board's default grid size, in logical pixels


class Editor(SessionTest):
    def open_editor(self, program, text="HHHH"):
        row = program.find("Row 1", role="text")
        program.click(row)
        program.type(text)
        wait_for("the typed text", lambda: text_of(row) == text)
        program.click(program.find("Edit row 1"))
        board = program.find("Board")
        wait_for("the board in the focus", lambda: "focused" in states_of(board))
        return board

    def lit(self, board):
        """How many cells of the board are ink, as a screen reader hears the board."""
        def read():
            match = re.search(r"(\d+) lit", harness.description_of(board))
            return match and int(match.group(1)) + 1
        return wait_for("the board's description", read) - 1

    def wait_lit(self, board, predicate, what):
        wait_for(what, lambda: predicate(self.lit(board)))

    def cell(self, board, x, y):
        """The point, inside the board's node (in Qt's pixels), at the middle of cell (x, y)."""
        origin = harness.children(board)[0].get_extents(harness.Atspi.CoordType.SCREEN)
        outer = board.get_extents(harness.Atspi.CoordType.SCREEN)
        return (origin.x - outer.x + CELL * x + CELL / 2, origin.y - outer.y + CELL * y + CELL / 2)

    def tool(self, program, name):
        button = program.find(name, role="check box")
        program.click(button)
        wait_for(f"{name} checked", lambda: "checked" in states_of(button))

    def test_the_right_button_draws_in_the_background_colour_with_every_tool(self):
        program = self.launch()
        board = self.open_editor(program, text="    ")  # blank cells to draw on
        self.assertEqual(self.lit(board), 0)
        self.tool(program, "Black background")
        strokes = {
            "Pencil": ((1, 1), (6, 4)),
            "Line": ((1, 1), (8, 5)),
            "Rectangle": ((2, 1), (9, 5)),
            "Filled rectangle": ((2, 1), (9, 5)),
            "Ellipse": ((1, 0), (10, 6)),
            "Filled ellipse": ((1, 0), (10, 6)),
        }
        for tool, (start, end) in strokes.items():
            program.click(board, button=1, dx=0, dy=0)  # the focus back on the board
            self.tool(program, tool)
            before = self.lit(board)
            program.drag(board, self.cell(board, *start), self.cell(board, *end), button=3)
            self.wait_lit(board, lambda n: n > before, f"{tool} to draw with the right button")
            # Undo returns the board to paper for the next tool.
            program.key("ctrl+z")
            self.wait_lit(board, lambda n: n == before, f"the {tool} stroke undone")
        # A single right click with the pencil sets exactly one cell.
        self.tool(program, "Pencil")
        program.click(board, button=3, dx=self.cell(board, 3, 3)[0], dy=self.cell(board, 3, 3)[1])
        self.wait_lit(board, lambda n: n == 1, "one cell from one right click")
        # Fill floods the paper with the background colour.
        self.tool(program, "Fill")
        x, y = self.cell(board, 10, 5)
        program.click(board, button=3, dx=x, dy=y)
        self.wait_lit(board, lambda n: n == 24 * 7, "the whole board filled")
        # On ink, the right button with a white background clears.
        self.tool(program, "White background")
        self.tool(program, "Pencil")
        program.drag(board, self.cell(board, 0, 2), self.cell(board, 23, 2), button=3)
        self.wait_lit(board, lambda n: n == 24 * 6, "a line of paper drawn on ink")
        program.check_alive()

    def test_a_menu_in_a_selection_leaves_no_drag_behind(self):
        program = self.launch()
        board = self.open_editor(program)
        ink = self.lit(board)
        self.assertGreater(ink, 20)
        self.tool(program, "Select")
        program.drag(board, self.cell(board, 0, 0), self.cell(board, 11, 6))
        x, y = self.cell(board, 5, 3)
        before_menu = len(self.desktop.focus_events)
        program.click(board, button=3, dx=x, dy=y)
        wait_for("the selection's menu", lambda: any(
            name_of(node) in ("Undo", "Cut") for node in self.desktop.focus_events[before_menu:])
            or program.press_and_follow("Down"))
        program.key("Escape")
        # Moves with no button held drag nothing.
        for dx, dy in ((30, 5), (60, 20), (10, 30)):
            xdo("mousemove", "--sync", *program.center(board, dx, dy))
        self.assertEqual(self.lit(board), ink)
        # Escape drops the selection; a drag from where it was marks, and erases nothing.
        program.key("Escape")
        program.drag(board, self.cell(board, 2, 2), self.cell(board, 14, 5))
        program.key("Escape")
        self.assertEqual(self.lit(board), ink)
        row = program.find("Row 1", role="text")
        self.assertEqual(text_of(row), "HHHH")
        program.check_alive()


class Keyboard(SessionTest):
    def test_the_editor_from_the_keyboard(self):
        program = self.launch()
        row = program.find("Row 1", role="text")
        program.click(row)
        program.type("HI")
        program.click(program.find("Edit row 1"))
        board = program.wait_focus("Board")
        # Only the board says it has the focus.
        focused = [name_of(node) for node in program.focused()]
        self.assertEqual(focused, ["Board"])
        # Tab reaches the tools, and a tool reads as checked once picked with Space.
        line = program.tab_to(lambda node: name_of(node) == "Line")
        program.key("space")
        wait_for("Line checked", lambda: "checked" in states_of(line))
        # The menu key opens the board's menu at the board's corner.
        program.tab_to(lambda node: name_of(node) == "Board")
        program.key("shift+F10")
        item = program.press_and_follow("Down")
        self.assertIn(name_of(item), ("Redo", "Paste", "Grid Size", "Clear All", "Add 16 blank columns"))
        program.key("Escape")
        program.wait_focus("Board")
        # Escape with nothing to cancel closes the editor; the row keeps its text.
        program.key("Escape")
        wait_for("the editor closed", lambda: "showing" not in states_of(board))
        self.assertEqual(text_of(row), "HI")

    def test_after_a_save_from_the_editor_the_focus_is_back_on_the_board(self):
        program = self.launch()
        row = program.find("Row 1", role="text")
        program.click(row)
        program.type("OK")
        program.click(program.find("Edit row 1"))
        program.wait_focus("Board")
        program.key("ctrl+s")
        wait_for("the file dialog", lambda: harness.role_of(program.focus()) == "text"
                 and name_of(program.focus()) != "Row 1")
        program.type(os.path.join(program.home, "Documents", "from-editor"))
        program.key("Return")
        wait_for("the saved project", lambda: program.saved("from-editor.LDAT"))
        program.wait_focus("Board")
        program.key("ctrl+a")  # selects the board, not the row's text
        program.key("Delete")
        board = program.find("Board")
        wait_for("the board emptied", lambda: re.search(r" 0 lit", harness.description_of(board)))


if __name__ == "__main__":
    harness.main()
