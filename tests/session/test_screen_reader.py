# SPDX-FileCopyrightText: 2026 Tessivo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The main window with the accessibility bus on, as every screen-reader user has it: the
character keyboard refills and moves its focus without ending the program, its keys are
in the tree, and what the rows and the effect lists hold can be read back."""

import os
import subprocess

import harness
from harness import SessionTest, children, name_of, states_of, text_of, wait_for


class Keyboard(SessionTest):
    def keys(self, program):
        keyboard = program.find("Character keyboard")
        return wait_for("the keys in the tree", lambda: [
            name_of(c) for c in children(keyboard) if name_of(c) != "Keys"])

    def test_refills_and_focus_moves_keep_the_program_alive(self):
        program = self.launch()
        keys = self.keys(program)
        self.assertGreater(len(keys), 90)
        self.assertIn("A", keys)

        program.click(program.find("SysFont"))
        wait_for("the installed fonts to be offered",
                 lambda: "sensitive" in states_of(program.find("Installed font")))
        self.assertIn("A", self.keys(program))
        program.click(program.find("UserFont"))
        wait_for("the glyph files back", lambda: "checked" in states_of(program.find("UserFont")))
        self.assertIn("A", self.keys(program))

        for led in ("11", "16", "7"):
            program.click(program.find_prefix("LedType ("))
            program.pick(f"{led}LED")
            program.find(f"LedType ({led}Led)")
            self.assertIn("A", self.keys(program))

        # Tab reaches the keys, the arrows move among them, and a screen reader follows.
        keyboard = program.find("Character keyboard")
        program.tab_to(lambda node: node == keyboard or harness.parent_of(node) == keyboard)
        first = wait_for("a key in the focus", lambda: harness.parent_of(program.focus()) == keyboard
                         and program.focus())
        start = name_of(first)
        after = name_of(program.press_and_follow("Right"))
        self.assertNotEqual(after, start)
        self.assertEqual(name_of(program.press_and_follow("Left")), start)
        below = name_of(program.press_and_follow("Down"))
        self.assertNotIn(below, (start, after, ""))
        program.key("Return")
        wait_for("the key in the row", lambda: text_of(program.find("Row 1", role="text")) == below)
        program.check_alive()

    def test_opening_a_project_of_another_led_type(self):
        program = self.launch()
        project = os.path.join(program.home, "Documents", "tall.LDAT")
        made = subprocess.run([os.path.join(program.root, "tessivo"), "--led", "16", "--text", "Tall",
                               "--save", project], env=program.env, capture_output=True)
        self.assertEqual(made.returncode, 0, made.stderr)
        program.click(program.find("Open"))
        # The file dialog opens with its name field in the focus.
        wait_for("the file dialog", lambda: program.focus() is not None
                 and harness.role_of(program.focus()) == "text" and name_of(program.focus()) != "Row 1")
        program.type(project)
        program.key("Return")
        program.find("LedType (16Led)")
        wait_for("the project's row", lambda: text_of(program.find("Row 1", role="text")) == "Tall")
        self.assertIn("A", self.keys(program))
        program.check_alive()


class TabOrder(SessionTest):
    def test_tab_reads_the_window_left_to_right_and_top_to_bottom(self):
        program = self.launch()
        row = program.wait_focus("Row 1")
        program.type("A")
        wait_for("row 2 open", lambda: "sensitive" in states_of(program.find("Row 2", role="text")))
        seen = []
        for _ in range(60):
            node = program.press_and_follow("Tab")
            self.assertIsNotNone(node, f"Tab moved the focus nowhere after {seen}")
            self.assertIn("focused", states_of(node), f"{name_of(node)!r} was announced without the focus")
            name = name_of(node)
            if name == "Row 1" and seen:
                break
            seen.append(name)
        self.assertNotIn("Keys", seen)
        keys = [n for n in seen if len(n) == 1 or n.startswith("Symbol") or n == "Space"]
        self.assertEqual(len(keys), 1, seen)  # one stop in the keyboard, on its focused key
        order = [n for n in seen if n not in keys]
        expected = ["Open", "Save", "Clear", "LedType (7Led)", "UserFont", "Language",
                    "Row 1", "Edit row 1", "Row 1 opening effect", "Row 1 closing effect",
                    "Row 2", "Edit row 2", "Row 2 opening effect", "Row 2 closing effect",
                    "Color", "Start", "Send", "Exit"]
        # The walk began in row 1 and ends on its return there.
        after_row = expected.index("Row 1") + 1
        self.assertEqual(order, expected[after_row:] + expected[:after_row - 1])
        self.assertEqual(seen.index(keys[0]), seen.index("Exit") + 1)
        self.assertEqual(text_of(row), "A")


class Reading(SessionTest):
    def test_a_row_reads_as_the_text_typed(self):
        program = self.launch()
        row = program.find("Row 1", role="text")
        program.click(row)
        program.type("Hi 5")
        wait_for("the typed text", lambda: text_of(row) == "Hi 5")
        text = row.get_text_iface()
        self.assertEqual(text.get_caret_offset(), 4)
        program.key("Left", "Left")
        wait_for("the caret to move", lambda: text.get_caret_offset() == 2)
        program.type("!")
        wait_for("the insertion", lambda: text_of(row) == "Hi! 5")
        program.key("shift+Home")
        wait_for("the selection", lambda: text.get_n_selections() == 1)
        selection = text.get_selection(0)
        self.assertEqual((selection.start_offset, selection.end_offset), (0, 3))

    def test_a_chosen_effect_reads_back(self):
        program = self.launch()
        effect = program.find("Row 1 opening effect")
        program.click(effect)
        program.pick("All display")
        chosen = wait_for("the chosen effect", lambda: [
            name_of(item) for item in children(children(effect)[0]) if "selected" in states_of(item)])
        self.assertEqual(chosen, ["All display"])
        self.assertEqual(name_of(effect), "Row 1 opening effect")


if __name__ == "__main__":
    harness.main()
