// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main/MainActions.h"

#include "document/MessageDocument.h"
#include "main/MainPage.h"
#include "main/TessivoDlg.h"
#include "ui/ShadeButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <functional>

namespace tessivo {

namespace {

/// A desktop's own keys for a standard command, with the usual one among them.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey which, QKeyCombination fallback)
{
    // The platform's list may lack the usual key, or be empty. The usual key is put first, so it
    // is the action's primary shortcut.
    QList<QKeySequence> keys = QKeySequence::keyBindings(which);
    if (!keys.contains(QKeySequence(fallback)))
        keys.prepend(QKeySequence(fallback));
    return keys;
}

} // namespace

CMainActions::CMainActions(QWidget *window) : QObject(window), window_(window), idle_(new QActionGroup(this))
{
    // The group only gathers actions so they can be disabled and enabled together. With no
    // exclusion policy, its checkable members never uncheck each other.
    idle_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (const int command : {dlg::kOpen, dlg::kSave, dlg::kClear, dlg::kLedType, dlg::kColour, dlg::kStart, dlg::kExit})
        make(command, true);
    // These stay outside the idle group, so disabling the group leaves their state alone.
    for (const int command : {dlg::kStop, dlg::kSend, dlg::kCancelSend})
        make(command, false);
    for (const int command : {dlg::kLedType7, dlg::kLedType11, dlg::kLedType16, dlg::kRed, dlg::kGreen, dlg::kBlue,
                              dlg::kYellow}) {
        QAction *item = make(command, false);
        item->setObjectName(QStringLiteral("id%1").arg(command));
        // Menu items are checkable; their check marks are set each time a menu opens, in
        // connectTo.
        item->setCheckable(true);
    }
    // F1 shows the About box wherever the focus is, a row included; so do the standard
    // keys of Open, Save and Exit, which a row then never types as symbols.
    makeKey(dlg::kKeyAbout, {QKeySequence(Qt::Key_F1)}, true);
    makeKey(dlg::kKeyOpen, standardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O), true);
    makeKey(dlg::kKeySave, standardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S), true);
    makeKey(dlg::kKeySaveAs, standardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S), true);
    // The Quit key is not idle, so it stays active while Send runs.
    makeKey(dlg::kKeyQuit, standardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q), false);
    // While Send runs Escape stops it, also when a row has the focus (which would
    // otherwise take the key as a character).
    makeKey(dlg::kKeyCancelSend, {QKeySequence(Qt::Key_Escape)}, false)->setEnabled(false);
}

// Every action is a child of this object and is stored under its command. A second make for the
// same command would replace the map entry.
QAction *CMainActions::make(int command, bool idle)
{
    auto *action = new QAction(this);
    action->setData(command);
    if (idle)
        idle_->addAction(action);
    actions_[command] = action;
    return action;
}

QAction *CMainActions::makeKey(int command, const QList<QKeySequence> &keys, bool idle)
{
    QAction *action = make(command, idle);
    action->setShortcuts(keys);
    // A shortcut only fires for an action that belongs to a widget. Added to the window with a
    // window context, the key acts wherever the focus is inside that window.
    action->setShortcutContext(Qt::WindowShortcut);
    window_->addAction(action);
    return action;
}

QAction *CMainActions::action(int command) const
{
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

void CMainActions::bind(QAbstractButton *button, int command)
{
    // at() throws std::out_of_range for a command that has no action, unlike action(), which
    // returns null.
    QAction *action = actions_.at(command);
    // The action first takes the button's current state; from then on, the button follows the
    // action's enabled changes.
    action->setEnabled(button->isEnabled());
    connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
}

void CMainActions::connectTo(CTessivoDlg &window, CMainPage &page)
{
    CTessivoDlg *w = &window;
    // The window is the connection's context, so the handler is dropped when the window is
    // destroyed.
    const auto run = [this, w](int command, auto work) { connect(action(command), &QAction::triggered, w, work); };
    for (const auto &[button, command] : {std::pair{page.open, dlg::kOpen}, {page.save, dlg::kSave},
                                          {page.clear, dlg::kClear}, {page.ledType, dlg::kLedType},
                                          {page.colour, dlg::kColour}, {page.start, dlg::kStart},
                                          {page.stop, dlg::kStop}, {page.send, dlg::kSend}, {page.exit, dlg::kExit}})
        bind(button, command);
    run(dlg::kOpen, [w] { w->OnOpen(); });
    run(dlg::kSave, [w] { w->OnSave(); });
    run(dlg::kClear, [w] { w->OnClear(); });
    run(dlg::kStart, [w] { w->OnStart(); });
    run(dlg::kStop, [w] { w->OnStop(); });
    run(dlg::kSend, [w] { w->OnSend(); });
    run(dlg::kExit, [w] { w->OnExit(); });
    run(dlg::kKeyCancelSend, [w] { w->OnCancelSend(); });
    // The keys act wherever the focus is: a key pressed in the glyph editor gives the
    // focus back there once the command's dialogs are gone.
    const auto key = [&](int command, std::function<void()> work) {
        run(command, [w, work] {
            // A QPointer goes null if the focused widget is destroyed while the command's dialogs
            // run. Focus returns only to a widget that is still visible in another top-level
            // window.
            const QPointer<QWidget> from = QApplication::focusWidget();
            work();
            if (from && from->window() != w && from->isVisible()) {
                from->window()->activateWindow();
                from->setFocus(Qt::OtherFocusReason);
            }
        });
    };
    key(dlg::kKeyAbout, [w] { w->OnAbout(); });
    key(dlg::kKeyOpen, [w] { w->OnOpen(); });
    key(dlg::kKeySave, [w] { w->saveInPlace(); });
    key(dlg::kKeySaveAs, [w] { w->OnSave(); });
    key(dlg::kKeyQuit, [w] { w->OnExit(); });

    // The LED type and colour menus: their items are commands too.
    for (int type = 0; type < ledtype::kCount; ++type) {
        QAction *item = action(dlg::kLedType7 + type);
        // The LED type commands must be consecutive from kLedType7. Each item is named by its
        // type's LED count, as in "16LED".
        item->setText(QStringLiteral("%1LED").arg(window.document().ledTypes()[type].ledCount));
        page.ledTypeMenu->addAction(item);
    }
    for (const int command : {dlg::kRed, dlg::kGreen, dlg::kBlue, dlg::kYellow})
        page.colourMenu->addAction(action(command));
    for (const int command : {dlg::kLedType7, dlg::kLedType11, dlg::kLedType16, dlg::kRed, dlg::kGreen, dlg::kBlue,
                              dlg::kYellow})
        run(command, [w, command] { w->OnCommand(command); });
    // The check marks are recomputed from the document whenever a menu opens, so they never need
    // tracking between openings.
    connect(page.ledTypeMenu, &QMenu::aboutToShow, this, [this, w] {
        for (int type = 0; type < ledtype::kCount; ++type)
            action(dlg::kLedType7 + type)->setChecked(type == w->document().ledType());
    });
    connect(page.colourMenu, &QMenu::aboutToShow, this, [this, w] {
        // kRed through kRed+3 must be consecutive and in the same order as the four entries of
        // dlg::kLedColours.
        for (int i = 0; i < 4; ++i)
            action(dlg::kRed + i)->setChecked(w->document().ledColor() == dlg::kLedColours[i]);
    });
}

} // namespace tessivo

