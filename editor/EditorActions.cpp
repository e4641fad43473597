// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/EditorActions.h"

#include "editor/EditorPictures.h"
#include "editor/GlyphEditor.h"
#include "settings/LanguageTable.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

namespace tessivo {

using namespace editor;

// ---- the tool bar ----

QString CToolActions::resourceText(int command)
{
    // Each text is the status prompt, then a newline, then the short name; retranslate splits it
    // there. A number outside the tool bar gets an empty string, so both parts come out empty.
    switch (command) {
    case kCmdSelect: return QStringLiteral("选择一个矩形框用来拷贝、移动或者编辑\n选择框");
    case kCmdPencil: return QStringLiteral("在图板上画点\n点");
    case kCmdLine: return QStringLiteral("在图板上画线\n线");
    case kCmdRectangle: return QStringLiteral("在图板上画矩形框\n矩形框");
    case kCmdFilledRectangle: return QStringLiteral("在图板上画填充的矩形框\n填充的矩形框");
    case kCmdEllipse: return QStringLiteral("在图板上画椭圆\n椭圆");
    case kCmdFilledEllipse: return QStringLiteral("在图板上画填充的椭圆\n填充的椭圆");
    case kCmdFill: return QStringLiteral("用当前颜色填充\n填充");
    case kCmdEraser: return QStringLiteral("擦除图板上的部分内容\n橡皮");
    case kCmdEraser2: return QStringLiteral("选择橡皮大小(2x2)\n2x2");
    case kCmdEraser4: return QStringLiteral("选择橡皮大小(4x4)\n4x4");
    case kCmdOpaque: return QStringLiteral("图形粘贴时用不透明方式粘贴\n不透明方式");
    case kCmdTransparent: return QStringLiteral("图形粘贴时用透明方式粘贴\n透明方式");
    case kCmdPenInk: return QStringLiteral("画图的颜色:黑色\n黑色");
    case kCmdPenPaper: return QStringLiteral("画图的颜色:白色\n白色");
    case kCmdBackgroundInk: return QStringLiteral("背景颜色:黑色\n黑色背景");
    case kCmdBackgroundPaper: return QStringLiteral("背景颜色:白色\n白色背景");
    default: return {};
    }
}

// The texts have the same two parts as resourceText. retranslate picks these whenever
// speaksChinese says the current language is not Chinese.
QString CToolActions::englishResourceText(int command)
{
    switch (command) {
    case kCmdSelect: return QStringLiteral("Select a rectangle to copy, move or change\nSelect");
    case kCmdPencil: return QStringLiteral("Draw points on the board\nPencil");
    case kCmdLine: return QStringLiteral("Draw a line on the board\nLine");
    case kCmdRectangle: return QStringLiteral("Draw a rectangle on the board\nRectangle");
    case kCmdFilledRectangle: return QStringLiteral("Draw a filled rectangle on the board\nFilled rectangle");
    case kCmdEllipse: return QStringLiteral("Draw an ellipse on the board\nEllipse");
    case kCmdFilledEllipse: return QStringLiteral("Draw a filled ellipse on the board\nFilled ellipse");
    case kCmdFill: return QStringLiteral("Fill with the current colour\nFill");
    case kCmdEraser: return QStringLiteral("Erase parts of the board\nEraser");
    case kCmdEraser2: return QStringLiteral("Eraser size (2x2)\n2x2");
    case kCmdEraser4: return QStringLiteral("Eraser size (4x4)\n4x4");
    case kCmdOpaque: return QStringLiteral("Paste pictures opaquely\nOpaque");
    case kCmdTransparent: return QStringLiteral("Paste pictures transparently\nTransparent");
    case kCmdPenInk: return QStringLiteral("Drawing colour: black\nBlack");
    case kCmdPenPaper: return QStringLiteral("Drawing colour: white\nWhite");
    case kCmdBackgroundInk: return QStringLiteral("Background colour: black\nBlack background");
    case kCmdBackgroundPaper: return QStringLiteral("Background colour: white\nWhite background");
    default: return {};
    }
}

CToolActions::CToolActions(GlyphEditor &editor, const LanguageTable &languages, QObject *parent)
    : QObject(parent), editor_(editor), languages_(languages)
{
    // The tools are one choice, and so are each of the four settings beside them.
    const std::array<std::array<int, 9>, 5> groups = {{
        {kCmdSelect, kCmdPencil, kCmdLine, kCmdRectangle, kCmdFilledRectangle, kCmdEllipse, kCmdFilledEllipse,
         kCmdFill, kCmdEraser},
        {kCmdEraser2, kCmdEraser4},
        {kCmdOpaque, kCmdTransparent},
        {kCmdPenInk, kCmdPenPaper},
        {kCmdBackgroundInk, kCmdBackgroundPaper},
    }};
    // The inner arrays are padded to nine entries, so the shorter groups end in zeros that the
    // inner loop skips. One QActionGroup per row is exclusive by default, so checking one member
    // of a row unchecks the others.
    for (const auto &members : groups) {
        auto *group = new QActionGroup(this);
        for (const int command : members) {
            // These are the padding entries; for example {kCmdEraser2, kCmdEraser4} carries seven
            // zeros after its two commands.
            if (command == 0)
                continue;
            auto *action = new QAction(toolIcon(command), QString(), group);
            action->setObjectName(QStringLiteral("action%1").arg(command));
            action->setCheckable(true);
            action->setData(command);
            // After the editor runs the command, update() reads back every action's checked and
            // enabled state, because a single command can change what the others should show. Only
            // then is commandRan emitted, so listeners see the bar already in step.
            connect(action, &QAction::triggered, this, [this, command] {
                editor_.OnCommand(command);
                update();
                emit commandRan(command);
            });
            // The map is keyed by command number, which is how action(), update() and
            // retranslate() reach each action.
            actions_[command] = action;
        }
    }
    // Texts and states are set only here and again when someone calls retranslate() or update();
    // editor changes made elsewhere do not reach the bar by themselves.
    retranslate();
    update();
}

QAction *CToolActions::action(int command) const
{
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

// The states are polled from the editor, one query per action for checked and one for enabled,
// instead of following signals.
void CToolActions::update()
{
    for (const auto &[command, action] : actions_) {
        action->setChecked(editor_.isChecked(command));
        action->setEnabled(editor_.isEnabled(command));
    }
}

void CToolActions::retranslate()
{
    // section('\n', 1) keeps everything after the first newline, and section('\n', 0, 0) keeps
    // everything before it. For example, "Draw points on the board\nPencil" gives the text and
    // tool tip "Pencil" and the status tip "Draw points on the board".
    const bool chinese = speaksChinese(languages_.current());
    for (const auto &[command, action] : actions_) {
        const QString text = chinese ? resourceText(command) : englishResourceText(command);
        const QString tip = text.section(QLatin1Char('\n'), 1);
        action->setText(tip);
        action->setToolTip(tip);
        action->setStatusTip(text.section(QLatin1Char('\n'), 0, 0));
    }
}

// ---- the canvas ----

QKeySequence CCanvasActions::commandKeys(int command)
{
    // Only these seven commands have keys. make() installs a shortcut only when this sequence is
    // non-empty, so commandOfKeys can match nothing else.
    switch (command) {
    case kCmdUndo: return QKeySequence(Qt::CTRL | Qt::Key_Z);
    case kCmdRedo: return QKeySequence(Qt::CTRL | Qt::Key_Y);
    case kCmdCut: return QKeySequence(Qt::CTRL | Qt::Key_X);
    case kCmdCopy: return QKeySequence(Qt::CTRL | Qt::Key_C);
    case kCmdPaste: return QKeySequence(Qt::CTRL | Qt::Key_V);
    case kCmdSelectAll: return QKeySequence(Qt::CTRL | Qt::Key_A);
    case kCmdDelete: return QKeySequence(Qt::Key_Delete);
    default: return {};
    }
}

// grid_ is created in the initializer list, so it already exists when the loop below adds the grid
// actions to it.
CCanvasActions::CCanvasActions(GlyphEditor &editor, const LanguageTable *languages, QObject *parent)
    : QObject(parent), editor_(editor), languages_(languages), grid_(new QActionGroup(this))
{
    // The actions start with empty texts; retranslate(), which fillMenu runs on each opening,
    // gives them their words.
    for (const int command : {kCmdUndo, kCmdRedo, kCmdCut, kCmdCopy, kCmdPaste, kCmdDelete, kCmdSelectAll,
                              kCmdTurnLeft, kCmdTurnRight, kCmdTurn180, kCmdMirrorHorizontal, kCmdMirrorVertical,
                              kCmdInvert, kCmdHollow, kCmdClearBoard, kCmdAddColumns})
        make(command);
    // The four grid commands are taken as consecutive numbers starting at kCmdGrid4. Their labels
    // are set once here and never translated; for example i = 2 makes kCmdGrid4 + 2 with the label
    // "8x8". fillMenu checks them against board::kGridSizes by the same index, so the two lists
    // must stay in the same order.
    const int sizes[] = {4, 6, 8, 10};
    for (int i = 0; i < 4; ++i) {
        QAction *size = make(kCmdGrid4 + i);
        size->setText(QStringLiteral("%1x%1").arg(sizes[i]));
        size->setCheckable(true);
        grid_->addAction(size);
    }
}

QAction *CCanvasActions::make(int command)
{
    // The commands without a picture of their own (grid sizes, room to draw) show none.
    auto *action = new QAction(menuIcon(command), QString(), this);
    action->setObjectName(QStringLiteral("id%1").arg(command));
    action->setData(command);
    // The keys the board answers to, as the desktop writes them.
    if (const QKeySequence keys = commandKeys(command); !keys.isEmpty()) {
        action->setShortcut(keys);
        action->setShortcutVisibleInContextMenu(true);
    }
    // Only the number is emitted; running the command is up to whoever connects to triggered.
    connect(action, &QAction::triggered, this, [this, command] { emit triggered(command); });
    actions_[command] = action;
    return action;
}

QAction *CCanvasActions::action(int command) const
{
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

int CCanvasActions::commandOfKeys(const QKeySequence &keys) const
{
    // This is a linear scan over all actions. Actions without a shortcut are skipped, so an empty
    // sequence never matches; for example Ctrl+Z yields kCmdUndo, and an unknown sequence yields
    // 0.
    for (const auto &[command, action] : actions_)
        if (!action->shortcut().isEmpty() && action->shortcut() == keys)
            return command;
    return 0;
}

void CCanvasActions::retranslate()
{
    // Without a language table the pointer stays null and every item falls back to its built-in
    // text.
    const LanguageRecord *language = languages_ ? &languages_->current() : nullptr;
    const auto text = [language](int key, const char16_t *builtin) {
        // The keys are 1-based indexes into the record's M field, so key 1 reads M[0].
        return language ? fieldText(language->M[key - 1]) : QString::fromUtf16(builtin);
    };
    const struct {
        int command, key;
        const char16_t *builtin;
    } items[] = {
        {kCmdUndo, 1, u"撤消"},          {kCmdRedo, 2, u"重复"},
        {kCmdCut, 3, u"剪切"},           {kCmdCopy, 4, u"复制"},
        {kCmdPaste, 10, u"粘贴"},        {kCmdDelete, 7, u"删除"},
        {kCmdSelectAll, 8, u"全选"},     {kCmdTurnLeft, 11, u"左转90度"},
        {kCmdTurnRight, 12, u"右转90度"}, {kCmdTurn180, 13, u"旋转180度"},
        {kCmdMirrorHorizontal, 14, u"水平镜向(&H)"}, {kCmdMirrorVertical, 15, u"垂直镜向(&V)"},
        {kCmdInvert, 16, u"反色(&I)"},   {kCmdHollow, 17, u"镂空(&H)"},
        {kCmdClearBoard, 9, u"清除图板"},
    };
    // operator[] cannot add empty entries here, because every command in items was made in the
    // constructor.
    for (const auto &item : items)
        actions_[item.command]->setText(text(item.key, item.builtin));
    // Room to draw in, without typing spaces first.
    const bool chinese = !language || speaksChinese(*language);
    actions_[kCmdAddColumns]->setText(chinese ? QStringLiteral("在行尾添加%1列空白").arg(kAddedColumns)
                                              : QStringLiteral("Add %1 blank columns").arg(kAddedColumns));
}

bool CCanvasActions::fillMenu(QMenu &menu, Menu which)
{
    // For Menu::None the menu is left untouched and the caller is told there is nothing to show.
    if (which == Menu::None)
        return false;
    // Retranslating on every fill lets the texts follow the language as it is when the menu opens.
    retranslate();
    const LanguageRecord *language = languages_ ? &languages_->current() : nullptr;
    const auto text = [language](int key, const char16_t *builtin) {
        return language ? fieldText(language->M[key - 1]) : QString::fromUtf16(builtin);
    };
    // The clipboard is read once per fill; only Paste's enabled state depends on it.
    const bool picture = !QApplication::clipboard()->image().isNull();
    for (const auto &[command, action] : actions_)
        action->setEnabled(editor_.isCommandEnabled(command, picture));
    for (int i = 0; i < 4; ++i)
        actions_[kCmdGrid4 + i]->setChecked(editor_.layout().cellSize == board::kGridSizes[i]);
    // The helper gives each submenu a translated title, reuses that title as its accessible name,
    // and sets a fixed object name.
    const auto submenu = [&](int key, const char16_t *builtin, const char *name) {
        QMenu *sub = menu.addMenu(text(key, builtin));
        sub->setAccessibleName(sub->title());
        sub->setObjectName(QLatin1StringView(name));
        return sub;
    };
    // Undo, Redo and Paste appear in every menu. Pop3 adds Cut, Copy and Delete plus the rotate
    // and mirror submenus, Invert and Hollow. Pop1 leaves out Select All. Pop1 and Pop2 end with
    // the grid sizes, Clear and Add Columns.
    menu.addAction(actions_[kCmdUndo]);
    menu.addAction(actions_[kCmdRedo]);
    menu.addSeparator();
    if (which == Menu::Pop3) {
        menu.addAction(actions_[kCmdCut]);
        menu.addAction(actions_[kCmdCopy]);
    }
    menu.addAction(actions_[kCmdPaste]);
    if (which == Menu::Pop3)
        menu.addAction(actions_[kCmdDelete]);
    menu.addSeparator();
    if (which != Menu::Pop1) {
        menu.addAction(actions_[kCmdSelectAll]);
        menu.addSeparator();
    }
    if (which == Menu::Pop3) {
        QMenu *rotate = submenu(23, u"旋转", "rotateMenu");
        rotate->addActions({actions_[kCmdTurnLeft], actions_[kCmdTurnRight], actions_[kCmdTurn180]});
        QMenu *mirror = submenu(24, u"镜向", "mirrorMenu");
        mirror->addActions({actions_[kCmdMirrorHorizontal], actions_[kCmdMirrorVertical]});
        menu.addAction(actions_[kCmdInvert]);
        menu.addAction(actions_[kCmdHollow]);
    } else {
        QMenu *grid = submenu(22, u"网格大小", "gridMenu");
        grid->addActions(grid_->actions());
        menu.addAction(actions_[kCmdClearBoard]);
        menu.addAction(actions_[kCmdAddColumns]);
    }
    return true;
}

} // namespace tessivo
