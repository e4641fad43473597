# SPDX-FileCopyrightText: 2026 Tessivo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The main window on the screen it starts on, at the screen's scale: it fits the free
area, frame and all, every command can be reached and clicked, and the glyph editor
opens on the screen too. CTest runs this file on a laptop's 1366 x 768 at 150 % and a
1920 x 1080 at 200 % as well as on the default screen."""

import harness
from harness import SessionTest, name_of, states_of, wait_for, xdo


def on_screen(extents, width, height):
    """Whether extents (in Qt's pixels) lie within a screen of width x height of them."""
    return (extents.x >= 0 and extents.y >= 0 and extents.x + extents.width <= width + 1
            and extents.y + extents.height <= height + 1)


def rect(node):
    return node.get_extents(harness.Atspi.CoordType.SCREEN)


class ScreenFit(SessionTest):
    def test_every_command_is_on_the_screen_and_can_be_clicked(self):
        program = self.launch()
        width, height = (n / program.ratio for n in harness.SCREEN)
        window = wait_for("the window inside the screen", lambda: on_screen(rect(program.main), width, height)
                          and program.main)
        self.shot("window")
        inside = rect(window)
        for name in ("Open", "Save", "Clear", "Color", "Start", "Send", "Exit"):
            button = program.find(name, role="push button")
            # The keyboard brings a control the window cannot show whole into view.
            program.tab_to(lambda node, n=name: name_of(node) == n)
            place = wait_for(f"{name} in view", lambda b=button: on_screen(rect(b), width, height)
                             and rect(b))
            self.assertGreaterEqual(place.x, inside.x, name)
            self.assertGreaterEqual(place.y, inside.y, name)
            self.assertLessEqual(place.x + place.width, inside.x + inside.width, name)
            self.assertLessEqual(place.y + place.height, inside.y + inside.height, name)
        # The editor opens where it can be seen.
        program.tab_to(lambda node: name_of(node) == "Edit row 1")
        program.key("space")
        board = program.find("Board")
        wait_for("the editor on the screen", lambda: on_screen(rect(program.find("Glyph editor")), width, height))
        self.shot("editor")
        program.key("Escape")
        wait_for("the editor closed", lambda: "showing" not in states_of(board))
        # Exit, reached with the mouse where the window shows it, ends the program.
        exit_button = program.find("Exit", role="push button")
        program.tab_to(lambda node: name_of(node) == "Exit")
        program.click(exit_button)
        self.assertEqual(program.wait_exit(), 0)

    def test_the_window_can_be_made_smaller_and_taller(self):
        program = self.launch()
        rows = len([node for node in harness.find_all(program.main, role="text", showing=True)
                    if name_of(node).startswith("Row ")])
        window_id = wait_for("the window's X id", lambda: program.x_window())
        xdo("windowsize", "--sync", window_id, round(420 * program.ratio), round(320 * program.ratio))
        wait_for("a smaller window", lambda: rect(program.main).width < 500)
        program.check_alive()
        width, height = harness.SCREEN
        if height >= 1000 * program.ratio:
            xdo("windowsize", "--sync", window_id, round(rect(program.main).width * program.ratio), height - 60)
            wait_for("more rows on a taller window", lambda: len([
                node for node in harness.find_all(program.main, role="text", showing=True)
                if name_of(node).startswith("Row ")]) > rows)


if __name__ == "__main__":
    harness.main()
