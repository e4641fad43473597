// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/MakeChrWnd.h"

#include "document/MessageDocument.h"
#include "editor/EditChrView.h"
#include "editor/EditChrWnd.h"
#include "editor/EditorPictures.h"
#include "editor/GlyphEditor.h"
#include "settings/LanguageTable.h"
#include "ui/MessageBox.h"
#include "ui/ScreenPlace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGridLayout>
#include <QScreen>
#include <QToolButton>

namespace tessivo {

using namespace editor;

CMakeChrWnd::CMakeChrWnd(MessageDocument &document, const LanguageTable &languages, QSize size, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      document_(document),
      languages_(languages),
      outerSize_(size),
      editor_(new GlyphEditor(document.ledTypes().maxRowWidth(), this)),
      toolBar_(new QFrame(this)),
      frame_(new CEditChrWnd(*editor_, &languages, this))
{
    setObjectName(QStringLiteral("makeChrWnd"));
    setAccessibleName(QStringLiteral("Glyph editor"));
    setWindowTitle(QString());
    // The tool bar's buttons and pictures are made when the editor first shows.
    toolBar_->setObjectName(QStringLiteral("toolBar7700"));
    toolBar_->setAccessibleName(QStringLiteral("Tools"));
    resize(size);
    move(0, 0);

    connect(editor_, &GlyphEditor::titleChanged, this, &QWidget::setWindowTitle);
    connect(editor_, &GlyphEditor::toolStateChanged, this, &CMakeChrWnd::UpdateToolBar);
    connect(editor_, &GlyphEditor::layoutRefused, this, [this] {
        ShowPlatformMessage(QStringLiteral("图板扩大后，字符窗太多(>256)!\n请先设定窗口模式。"),
                            QStringLiteral("错误"), this, mb::kOk | mb::kIconExclamation);
    });
    // Hidden or shown, the board follows the row that changed last.
    connect(&document_, &MessageDocument::rowChanged, this, &CMakeChrWnd::LoadRow);
}

CMakeChrWnd::~CMakeChrWnd()
{
    document_.disconnect(this);
}

CEditChrView *CMakeChrWnd::canvas() const
{
    return frame_->canvas();
}

QToolButton *CMakeChrWnd::toolButton(int command)
{
    createToolBar();
    for (size_t i = 0; i < toolbar::kCommands.size(); ++i)
        if (toolbar::kCommands[i] == command && command != 0)
            return buttons_[i];
    return nullptr;
}

void CMakeChrWnd::createToolBar()
{
    if (toolBarMade_)
        return;
    toolBarMade_ = true;
    // The tool bar's actions come with it.
    tools_ = new CToolActions(*editor_, languages_, this);
    connect(tools_, &CToolActions::commandRan, this, &CMakeChrWnd::afterToolCommand);
    toolBar_->setAutoFillBackground(true);
    // Flat buttons on a bar with a border on its right side.
    toolBar_->setStyleSheet(QStringLiteral("QFrame#toolBar7700 { border: none; border-right: 1px solid #9a9ca4; }"));
    auto *grid = new QGridLayout(toolBar_);
    grid->setContentsMargins(2, 4, 4, 4);
    grid->setSpacing(1);
    // Two items a line: every item with an odd index ends its line.
    for (int i = 0; i < toolbar::kItems; ++i) {
        const int command = toolbar::kCommands[size_t(i)];
        if (command == 0)
            continue;
        auto *button = new QToolButton(toolBar_);
        button->setObjectName(QStringLiteral("id%1").arg(command));
        button->setDefaultAction(tools_->action(command));
        button->setIconSize(toolbar::kImageSize);
        button->setAutoRaise(true);
        // Tab reaches the tools; a click leaves the focus on the board.
        button->setFocusPolicy(Qt::TabFocus);
        grid->addWidget(button, i / 2, i % 2);
        buttons_[size_t(i)] = button;
    }
    grid->setRowStretch(toolbar::kItems / 2, 1);
    // The buttons are shown and in their places before the bar first paints.
    toolBar_->setGeometry(0, 0, toolbar::kWidth, height());
    for (QToolButton *button : buttons_)
        if (button)
            button->show();
    grid->activate();
    RetranslateToolBar();
    UpdateToolBar();
}

void CMakeChrWnd::RetranslateToolBar()
{
    if (!tools_)
        return;
    tools_->retranslate();
    for (QToolButton *button : buttons_)
        if (button)
            button->setAccessibleName(button->defaultAction()->toolTip());
}

void CMakeChrWnd::afterToolCommand()
{
    const QWidget *focus = QApplication::focusWidget();
    if (canvas() && !(focus && toolBar_->isAncestorOf(focus)))
        canvas()->setFocus();
}

void CMakeChrWnd::UpdateToolBar()
{
    if (tools_)
        tools_->update();
}

bool CMakeChrWnd::LoadRow(int k)
{
    if (k < 0 || k >= MessageDocument::kRows)
        return false;
    editor_->LoadRow(&document_.row(k), k);
    // A board wider than the window shows its end, where the latest characters are.
    if (CEditChrView *view = canvas(); view && view->horizontalBarShown())
        view->ScrollToDevicePosition(QPoint(INT_MAX / 2, view->GetDeviceScrollPosition().y()));
    update();
    return true;
}

void CMakeChrWnd::placeBeside(const QWidget *button, int top)
{
    const QPoint right = button->mapToGlobal(QPoint(button->width(), 0));
    // The frame's top left corner goes there (a window's position is its frame's).
    const QRect frame(QPoint(right.x() + 8, top), frameGeometry().size());
    const QRect client = geometry().translated(frame.topLeft() - frameGeometry().topLeft());
    const QScreen *shown = button->screen();
    const QRect place = shown ? windowOnScreen(frame, client, shown->availableGeometry()) : client;
    if (place.size() != client.size())
        resize(place.size());
    move(place.topLeft() - (client.topLeft() - frame.topLeft()));
}

void CMakeChrWnd::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    toolBar_->setGeometry(0, 0, toolbar::kWidth, height());
    frame_->setGeometry(toolbar::kWidth, 0, width() - toolbar::kWidth, height());
}

void CMakeChrWnd::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (canvas())
        canvas()->setFocus();
}

void CMakeChrWnd::closeEvent(QCloseEvent *event)
{
    // The close box only hides the editor; it lives as long as the main window.
    event->ignore();
    hide();
}

bool CMakeChrWnd::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        createToolBar();
    // The window manager's frame is known once the window is shown: the inner size is
    // then the outer size asked for less the frame, so the size saved at exit (the
    // outer one) is the size restored.
    const bool result = QWidget::event(event);
    if (outerSizePending_ && isVisible() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        const QSize frame = frameGeometry().size() - size();
        if (frame.width() > 0 || frame.height() > 0) {
            outerSizePending_ = false;
            resize(outerSize_ - frame);
        }
    }
    return result;
}

void CMakeChrWnd::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();  // the window itself has no menu
}

} // namespace tessivo
