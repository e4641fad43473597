# SPDX-FileCopyrightText: 2026 Tessivo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A message file in the window: named as the program's argument it opens as a new
message, and Ctrl+S saves it as a project under the file's own name; one with an error
says where, and leaves the rows as they were."""

import os
import tempfile

import harness
from harness import SessionTest, name_of, text_of, wait_for

MESSAGE = """{"version": 1, "ledType": 16,
 "rows": [{"text": "From a file", "opening": "all display"}, {"text": "two"}]}
"""


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class MessageFile(SessionTest):
    def test_an_argument_opens_and_saves_as_a_project(self):
        folder = tempfile.mkdtemp(prefix="messages-", dir=self.desktop.folder)
        message = os.path.join(folder, "hello.json")
        write(message, MESSAGE)
        program = self.launch(args=(message,))
        wait_for("the file's first row", lambda: text_of(program.find("Row 1", role="text")) == "From a file")
        self.assertEqual(text_of(program.find("Row 2", role="text")), "two")
        program.find("LedType (16Led)")
        # Ctrl+S asks for a name, offering the file's own as a project.
        program.click(program.find("Row 1", role="text"))
        program.key("ctrl+s")
        wait_for("the save dialog's name field", lambda: program.focus() is not None
                 and harness.role_of(program.focus()) == "text" and name_of(program.focus()) != "Row 1"
                 and text_of(program.focus()).endswith("hello.LDAT"))
        program.key("Return")
        project = os.path.join(folder, "hello.LDAT")
        wait_for("the project written beside the message file", lambda: os.path.exists(project))
        wait_for("the title naming the project", lambda: "hello.LDAT" in name_of(program.main))
        program.check_alive()

    def test_a_damaged_file_says_where_and_keeps_the_rows(self):
        folder = tempfile.mkdtemp(prefix="messages-", dir=self.desktop.folder)
        message = os.path.join(folder, "bad.json")
        write(message, '{"version": 1,\n "rows": [{"text": "x" "y"}]}\n')
        program = self.launch(args=(message,))
        box = program.find_prefix("This message file cannot be opened:")
        self.assertIn("line 2, column", name_of(box) + text_of(box) + harness.description_of(box))
        program.key("Return")
        self.assertEqual(text_of(program.find("Row 1", role="text")), "")
        program.check_alive()


if __name__ == "__main__":
    harness.main()
