// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window's commands as actions: the buttons' (Open, Save, Clear, the colour,
// Start, Stop, Send, Exit, Cancel), the LED type and colour menus' items, and the keys
// (F1, the desktop's Open, Save, Save As and Quit keys, Escape while Send runs). The
// commands a Send disables are one group; a button runs its action and follows its
// enabled state.

#include <QObject>
#include <map>

class QAbstractButton;
class QAction;
class QActionGroup;
class QKeySequence;
class QWidget;

namespace tessivo {

class CMainPage;
class CTessivoDlg;

namespace dlg {
// The keys, as commands of their own.
constexpr int kKeyAbout = 9001, kKeyOpen = 9002, kKeySave = 9003, kKeySaveAs = 9004, kKeyQuit = 9005,
              kKeyCancelSend = 9006;
}

class CMainActions : public QObject {
    Q_OBJECT
public:
    /// The actions of `window`; the keys act wherever the focus is in it.
    explicit CMainActions(QWidget *window);

    /// The action of a command: a button's control number, a menu item's command, or a
    /// key's; null for any other.
    QAction *action(int command) const;
    /// The commands a Send disables while it runs (the Quit key stays: it asks first).
    QActionGroup *idleCommands() const { return idle_; }
    /// The button runs the action and is enabled with it.
    void bind(QAbstractButton *button, int command);
    /// The page's buttons and menus run the window's commands through the actions.
    void connectTo(CTessivoDlg &window, CMainPage &page);

private:
    QAction *make(int command, bool idle);
    QAction *makeKey(int command, const QList<QKeySequence> &keys, bool idle);

    QWidget *window_;
    QActionGroup *idle_;
    std::map<int, QAction *> actions_;
};

} // namespace tessivo
