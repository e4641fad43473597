# SPDX-FileCopyrightText: 2026 Tessivo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Send to a slow display while a person keeps using the window: Escape stops it from a
row without typing into it, the close box and Ctrl+Q ask first, and a session done only
with the keyboard ends with the right bytes at the display."""

import os
import shutil
import subprocess

import harness
from harness import SessionTest, name_of, states_of, text_of, wait_for

SLOW = {"TESSIVO_FAKE_DISPLAY_DELAY_MS": "30"}
MESSAGE = "Slow and steady"


def sent_image(program, arguments):
    """The image a display holds after `tessivo ARGUMENTS`, on a display of its own."""
    folder = os.path.join(program.root, "other-display")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    env = dict(program.env, TESSIVO_FAKE_DISPLAY=folder)
    env.pop("TESSIVO_FAKE_DISPLAY_DELAY_MS", None)
    sent = subprocess.run([os.path.join(program.root, "tessivo"), *arguments],
                          env=env, capture_output=True, timeout=60)
    if sent.returncode != 0:
        raise AssertionError(f"tessivo {' '.join(arguments)} ended with {sent.returncode}: {sent.stderr!r}")
    with open(os.path.join(folder, "image.bin"), "rb") as f:
        return f.read()


def chosen(effect):
    """The item an effect list shows, as a screen reader reads it."""
    return [name_of(item) for item in harness.children(harness.children(effect)[0])
            if "selected" in states_of(item)]


class SlowSend(SessionTest):
    def start_sending(self, program):
        row = program.find("Row 1", role="text")
        program.click(row)
        program.type(MESSAGE)
        wait_for("the typed text", lambda: text_of(row) == MESSAGE)
        send = program.find("Send", role="push button")
        wait_for("Send enabled by the display", lambda: "sensitive" in states_of(send))
        program.click(send)
        wait_for("the first packets", lambda: program.packets() > 3)
        return row

    def message_box(self, program, prefix):
        return program.find_prefix(prefix)

    def test_escape_in_a_row_stops_the_download_and_types_nothing(self):
        program = self.launch(env=SLOW)
        row = self.start_sending(program)
        program.click(row)  # the focus in a row, where Escape is a character too
        program.key("Escape")
        self.message_box(program, "Send was stopped: the display now holds an incomplete message.")
        stopped = program.packets()
        program.key("Return")
        wait_for("the box closed", lambda: not harness.find_all(program.main, name="OK", showing=True))
        self.assertEqual(text_of(row), MESSAGE)
        self.assertEqual(program.packets(), stopped)
        progress = program.find("Download progress")
        self.assertEqual(harness.description_of(progress), "Send was stopped.")
        # Nothing was typed: the message reads as it did before Send.
        self.assertNotIn("*", name_of(program.main).replace("SYSTEM *", "SYSTEM"))

    def test_the_close_box_asks_stops_and_then_asks_to_save(self):
        program = self.launch(env=SLOW)
        self.start_sending(program)
        program.key("alt+F4")  # the window manager's close
        self.message_box(program, "Stop sending and leave?")
        program.key("y")
        self.message_box(program, "Do you want to save the data(Y/N)?")
        stopped = program.packets()
        program.key("n")
        self.assertEqual(program.wait_exit(), 0)
        self.assertEqual(program.packets(), stopped)

    def test_ctrl_q_asks_and_no_lets_the_download_finish(self):
        program = self.launch(env=SLOW)
        self.start_sending(program)
        program.key("ctrl+q")
        self.message_box(program, "Stop sending and leave?")
        program.key("n")
        progress = program.find("Download progress")
        wait_for("the download's end", lambda: harness.description_of(progress) == "Sent to the display.")
        program.check_alive()
        # The whole message reached the display: the same bytes as --send of the same text.
        self.assertEqual(program.image(), sent_image(program, ["--text", MESSAGE, "--send"]))

class KeyboardOnly(SessionTest):
    def test_type_choose_save_play_and_send_without_the_mouse(self):
        program = self.launch()
        program.wait_focus("Row 1")
        program.type("Hello")
        # Tab goes along the row: its editor button, then its opening effect.
        program.tab_to(lambda node: name_of(node) == "Row 1 opening effect")
        program.key("alt+Down")
        program.pick("All display")
        effect = program.find("Row 1 opening effect")
        wait_for("the chosen opening", lambda: chosen(effect) == ["All display"])
        program.tab_to(lambda node: name_of(node) == "Row 1 closing effect")
        program.key("alt+Down")
        program.pick("All extinguishes")
        program.tab_to(lambda node: name_of(node) == "Row 2")
        program.type("World")
        row2 = program.find("Row 2", role="text")
        wait_for("the second row", lambda: text_of(row2) == "World")

        project = os.path.join(program.home, "Documents", "keys.LDAT")
        program.key("ctrl+s")
        wait_for("the file dialog", lambda: harness.role_of(program.focus()) == "text"
                 and name_of(program.focus()) not in ("Row 1", "Row 2"))
        program.type(project)
        program.key("Return")
        wait_for("the saved project", lambda: os.path.exists(project))
        wait_for("the saved title", lambda: name_of(program.main).startswith("keys.LDAT"))

        program.tab_to(lambda node: name_of(node) == "Start")
        program.key("space")
        stop = program.find("Stop", role="push button")
        wait_for("the simulation playing", lambda: "sensitive" in states_of(stop))
        program.tab_to(lambda node: name_of(node) == "Send")
        program.key("space")
        progress = program.find("Download progress")
        wait_for("the download's end", lambda: harness.description_of(progress) == "Sent to the display.")

        expected = sent_image(program, ["--open", "6", "--close", "6", "--text", "Hello",
                                        "--open", "0", "--close", "0", "--text", "World", "--send"])
        self.assertEqual(program.image(), expected)
        # The saved project sends the same bytes.
        self.assertEqual(sent_image(program, ["--send", project]), expected)


if __name__ == "__main__":
    harness.main()
