// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The glyph editor window: a floating tool window of the main window with the tool bar
// on its left and the rulers and canvas beside it. It binds the board to a row of the
// document and follows the rows' changes, whether it is shown or not.

#include "editor/EditorActions.h"

#include <QWidget>
#include <array>

class QFrame;
class QToolButton;

namespace tessivo {

class CEditChrWnd;
class CEditChrView;
class GlyphEditor;
class LanguageTable;
class MessageDocument;

class CMakeChrWnd : public QWidget {
    Q_OBJECT
public:
    /// A hidden tool window of `owner`, `size` outside, bound to no row yet; its menus
    /// speak the current language of `languages`.
    CMakeChrWnd(MessageDocument &document, const LanguageTable &languages, QSize size, QWidget *owner);
    ~CMakeChrWnd() override;

    GlyphEditor &editor() { return *editor_; }
    CEditChrView *canvas() const;
    /// A tool bar button (the tool bar is made on first use).
    QToolButton *toolButton(int command);

    /// Binds row k and loads it into the board; false for a row outside 0-11.
    bool LoadRow(int k);
    /// Places the window beside a button, its top at `top` (a screen coordinate); on a
    /// small screen as near there as the screen lets it be.
    void placeBeside(const QWidget *button, int top);
    /// Sets the check and enable states of the tool bar from the editor.
    void UpdateToolBar();
    /// Gives the tool bar the tool tips and names of the current language.
    void RetranslateToolBar();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool event(QEvent *event) override;

private:
    void createToolBar();
    /// A tool picked with the keyboard keeps the focus for the next Tab or Space; one
    /// picked with the mouse gives it back to the board.
    void afterToolCommand();

    MessageDocument &document_;
    const LanguageTable &languages_;
    // The size asked for is the outer one (with the window manager's frame); the inner
    // size follows once the frame is known.
    QSize outerSize_;
    bool outerSizePending_ = true;
    GlyphEditor *editor_;
    CToolActions *tools_ = nullptr;  // made with the tool bar
    QFrame *toolBar_;
    CEditChrWnd *frame_;
    std::array<QToolButton *, toolbar::kItems> buttons_{};
    bool toolBarMade_ = false;
};

} // namespace tessivo
