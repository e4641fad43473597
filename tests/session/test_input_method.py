# SPDX-FileCopyrightText: 2026 Tessivo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Chinese typed into a row through a real input method, fcitx5 with its pinyin engine:
what is being composed is drawn in the row before it is committed, the commit lands as
the characters chosen and is saved, the candidate window follows the caret, and Escape
drops a composition. Skipped where fcitx5 is not installed."""

import os
import shutil
import subprocess
import unittest

import harness
from harness import SessionTest, text_of, wait_for

PROFILE = """[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
"""

_fcitx = None


def input_method(desktop):
    """fcitx5 on the file's desktop, with a profile of its own: pinyin, no cloud."""
    global _fcitx
    if _fcitx is not None:
        return _fcitx
    plugin = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so"
    if shutil.which("fcitx5") is None or shutil.which("fcitx5-remote") is None or not os.path.exists(plugin):
        raise unittest.SkipTest("fcitx5, fcitx5-chinese-addons and fcitx5-frontend-qt6 are not installed")
    config = os.path.join(desktop.folder, "fcitx-config")
    os.makedirs(os.path.join(config, "fcitx5", "conf"), exist_ok=True)
    with open(os.path.join(config, "fcitx5", "profile"), "w") as f:
        f.write(PROFILE)
    with open(os.path.join(config, "fcitx5", "conf", "pinyin.conf"), "w") as f:
        f.write("CloudPinyinEnabled=False\n")
    # Its own configuration, and no words learned in another run.
    env = dict(os.environ, XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(desktop.folder, "fcitx-data"),
               XDG_CACHE_HOME=os.path.join(desktop.folder, "fcitx-cache"))
    process = subprocess.Popen(["fcitx5", "--disable=cloudpinyin"], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    desktop.processes.append(process)
    # Asked before it owns its name, the bus would start another fcitx5 of its own.
    wait_for("fcitx5 on the bus", lambda: b"true" in subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
         "org.freedesktop.DBus.NameHasOwner", "string:org.fcitx.Fcitx5"], capture_output=True).stdout)
    _fcitx = env
    return env


def candidate_window():
    """The position of fcitx5's candidate window, or None while none shows."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    for line in tree.splitlines():
        if '"Fcitx5 Input Window"' in line:
            place = line.split()[-1]  # +x+y
            x, y = (int(n) for n in place.lstrip("+").split("+"))
            mapped = subprocess.run(["xwininfo", "-id", line.split()[0]], capture_output=True, text=True).stdout
            if "IsViewable" in mapped:
                return x, y
    return None


class Pinyin(SessionTest):
    def start(self):
        env = input_method(self.desktop)
        # Sixteen LEDs, whose glyphs hold Chinese.
        program = self.launch(env={"QT_IM_MODULE": "fcitx", "XMODIFIERS": "@im=fcitx"},
                              settings="[Set]\nLedType=3\n")
        row = program.find("Row 1", role="text")
        program.click(row)
        program.wait_focus("Row 1")
        subprocess.run(["fcitx5-remote", "-o"], env=env, check=True)
        wait_for("pinyin switched on", lambda: subprocess.run(
            ["fcitx5-remote"], env=env, capture_output=True, text=True).stdout.strip() == "2")
        return program, row

    def test_a_composition_is_drawn_then_committed_and_saved(self):
        program, row = self.start()
        blank = program.dark_share(row)
        program.type("zhong")
        # Drawn in the row before it is in it.
        wait_for("the composition drawn", lambda: program.dark_share(row) > blank + 0.02)
        self.shot("composing")
        self.assertEqual(text_of(row), "")
        wait_for("the candidates", candidate_window)
        program.key("space")
        wait_for("the first candidate committed", lambda: text_of(row) == "中")
        program.key("BackSpace")
        wait_for("the row empty again", lambda: text_of(row) == "")
        program.type("zhongwen")
        program.key("space")
        wait_for("the phrase committed", lambda: text_of(row) == "中文")
        self.shot("committed")
        project = os.path.join(program.home, "Documents", "chinese.LDAT")
        program.key("ctrl+s")
        wait_for("the file dialog", lambda: harness.role_of(program.focus()) == "text"
                 and harness.name_of(program.focus()) != "Row 1")
        subprocess.run(["fcitx5-remote", "-c"], env=_fcitx)  # the file's name in plain letters
        program.type(project)
        program.key("Return")
        wait_for("the saved project", lambda: os.path.exists(project))
        dumped = subprocess.run([os.path.join(program.root, "tessivo"), "--dump", project], env=program.env,
                                capture_output=True, text=True)
        self.assertIn('Row 1: "中文"', dumped.stdout)

    def test_the_candidates_follow_a_caret_moved_by_the_mouse(self):
        program, row = self.start()
        subprocess.run(["fcitx5-remote", "-c"], env=_fcitx, check=True)
        program.type("ABCD")
        wait_for("letters typed", lambda: text_of(row) == "ABCD")
        subprocess.run(["fcitx5-remote", "-o"], env=_fcitx, check=True)
        program.type("zhong")
        before = wait_for("the candidates", candidate_window)
        # A click at the row's start moves the caret; the candidates go with it.
        program.click(row, dx=6)
        after = wait_for("the candidates moved", lambda: (lambda w: w if w and w[0] < before[0] - 10 else None)(
            candidate_window()))
        x, _ = program.center(row, dx=6)
        self.assertLess(abs(after[0] - x), 40)

    def test_a_key_of_the_keyboard_comes_after_the_composition(self):
        program, row = self.start()
        blank = program.dark_share(row)
        program.type("zhong")
        wait_for("the composition drawn", lambda: program.dark_share(row) > blank + 0.02)
        keyboard = program.find("Character keyboard")
        program.click(program.find("A", role="push button", root=keyboard))
        # What was composed is committed first, then the key; the row has the focus again.
        wait_for("the key after the composition", lambda: text_of(row).endswith("A") and len(text_of(row)) > 1)
        self.assertTrue(text_of(row).startswith(("zhong", "中")), text_of(row))
        program.wait_focus("Row 1")
        self.assertIsNone(candidate_window())

    def test_escape_drops_the_composition(self):
        program, row = self.start()
        blank = program.dark_share(row)
        program.type("zhong")
        wait_for("the composition drawn", lambda: program.dark_share(row) > blank + 0.02)
        program.key("Escape")
        wait_for("the composition gone", lambda: abs(program.dark_share(row) - blank) < 0.005)
        self.assertEqual(text_of(row), "")
        program.check_alive()


if __name__ == "__main__":
    harness.main()
