// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The glyph editor's commands as actions. The tool bar's: the tools, the eraser sizes,
// the paste modes and the two colours, each an exclusive group, checked and enabled as
// the editor's state says. The canvas's: undo and redo, the clipboard, the selection's
// turns, mirrors and colours, the grid sizes, clearing and room to draw, with their
// pictures, keys and texts of the current language, enabled for what can be done now.

#include "editor/ToolState.h"

#include <QKeySequence>
#include <QObject>
#include <array>
#include <map>

class QAction;
class QActionGroup;
class QMenu;

namespace tessivo {

class GlyphEditor;
class LanguageTable;

namespace toolbar {
constexpr int kWidth = 60;
constexpr int kItems = 18;
constexpr int kSeparator = 9;  // the tenth item is a separator
/// The tool bar's commands in order (0 for the separator).
constexpr std::array<int, kItems> kCommands = {7779, 7772, 7774, 7775, 7776, 7777, 7778, 7787, 7780,
                                               0,    7792, 7793, 7784, 7785, 7788, 7789, 7790, 7791};
}

class CToolActions : public QObject {
    Q_OBJECT
public:
    /// The tool bar's actions over `editor`; their texts speak the current language of
    /// `languages`.
    CToolActions(GlyphEditor &editor, const LanguageTable &languages, QObject *parent = nullptr);

    /// The action of a tool bar command (7772-7793); null for any other.
    QAction *action(int command) const;
    /// Checked and enabled as the editor's state is now.
    void update();
    /// Tool tips, status texts and names of the current language.
    void retranslate();

    /// The resource text of a tool bar command: "prompt\ntool tip".
    static QString resourceText(int command);
    /// The same in English, for every language but Chinese.
    static QString englishResourceText(int command);

signals:
    /// A tool bar command ran.
    void commandRan(int command);

private:
    GlyphEditor &editor_;
    const LanguageTable &languages_;
    std::map<int, QAction *> actions_;
};

class CCanvasActions : public QObject {
    Q_OBJECT
public:
    /// The canvas's actions over `editor`; the menus speak the current language of
    /// `languages` (built-in Chinese texts without one).
    CCanvasActions(GlyphEditor &editor, const LanguageTable *languages, QObject *parent = nullptr);

    /// The action of a canvas command; null for any other number.
    QAction *action(int command) const;
    /// Fills one of the canvas's menus with the actions, their texts and states as they
    /// are now; false for none.
    bool fillMenu(QMenu &menu, editor::Menu which);
    /// The command whose keys these are (Ctrl+Z is Undo), or 0.
    int commandOfKeys(const QKeySequence &keys) const;
    /// The keys of a menu command on the board (Ctrl+Z for Undo); none for most.
    static QKeySequence commandKeys(int command);

signals:
    /// A canvas action was chosen.
    void triggered(int command);

private:
    QAction *make(int command);
    void retranslate();

    GlyphEditor &editor_;
    const LanguageTable *languages_;
    std::map<int, QAction *> actions_;
    QActionGroup *grid_;
};

} // namespace tessivo
