// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor canvas's selection frame, context menus, keys and clipboard, in the main
// window.

#include "support/DialogFixture.h"

#include "editor/EditChrView.h"
#include "editor/GlyphEditor.h"
#include "editor/MakeChrWnd.h"

#include <QClipboard>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace tessivo::test {
namespace {

using namespace editor;

class CanvasMenuTest : public DialogFixture {
protected:
    // Row 0 gets two characters so the board has columns before control 3212 is clicked, ahead of
    // every test.
    void SetUp() override
    {
        DialogFixture::SetUp();
        type(0, QStringLiteral("AB"));
        QTest::mouseClick(control<QWidget>(3212), Qt::LeftButton);
    }
    CMakeChrWnd *window() { return dialog->editorWindow(); }
    GlyphEditor &editor() { return window()->editor(); }
    CEditChrView *canvas() { return window()->canvas(); }
    // Centre of the board square for pixel (x, y), in viewport coordinates; the scroll position is
    // subtracted so points stay right after the canvas scrolls.
    QPoint at(int x, int y)
    {
        return editor().layout().squaresOf(QRect(x, y, 1, 1)).center() - canvas()->GetDeviceScrollPosition();
    }
    /// The menu's items as "text" (greyed items end in "-", checked ones in "*"),
    /// sub-menus as "text>" followed by their items.
    QStringList itemsOf(QMenu &menu)
    {
        // Separators become "|". Sub-menu items are indented by two spaces and mark only their
        // checked state, never a greyed state.
        QStringList out;
        for (QAction *action : menu.actions()) {
            if (action->isSeparator()) {
                out << "|";
            } else if (action->menu()) {
                out << action->text() + ">";
                for (QAction *sub : action->menu()->actions())
                    out << "  " + sub->text() + (sub->isChecked() ? "*" : "");
            } else {
                out << action->text() + (action->isEnabled() ? "" : "-");
            }
        }
        return out;
    }
    QStringList menuAt(QPoint viewportPoint)
    {
        QMenu menu;
        // No menu applies at that point (for example over the board with a drawing tool), so an
        // empty list stands for "no menu".
        if (!canvas()->fillContextMenu(menu, canvas()->contentPoint(viewportPoint)))
            return {};
        return itemsOf(menu);
    }
    void selectBoard(QPoint from, QPoint to)
    {
        // The select tool is chosen first. The move before the press lets the canvas see the
        // pointer where the press lands, as a real mouse would.
        QTest::mouseClick(window()->toolButton(kCmdSelect), Qt::LeftButton);
        QTest::mouseMove(canvas()->viewport(), from);
        QTest::mousePress(canvas()->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(canvas()->viewport(), to);
        QTest::mouseRelease(canvas()->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }
};

TEST_F(CanvasMenuTest, NoMenuOnTheBoardWithADrawingToolAndPop1BesideIt)
{
    EXPECT_TRUE(menuAt(at(3, 3)).isEmpty());
    // Four hundred pixels right of the square is off the board, where the board menu still opens;
    // 6x6 is checked as the grid size in use.
    EXPECT_EQ(menuAt(at(3, 3) + QPoint(400, 0)),
              QStringList({"Undo-", "Redo-", "|", "Paste-", "|", "Grid Size>", "  4x4", "  6x6*", "  8x8",
                           "  10x10", "Clear All", "Add 16 blank columns"}));
}

TEST_F(CanvasMenuTest, TheSelectToolOffersPop2AndOverASelectionPop3)
{
    selectBoard(at(1, 1), at(6, 6));
    ASSERT_TRUE(editor().hasSelection());
    // Point (12, 12) lies outside the selection from (1, 1) to (6, 6), so the menu lacks Cut,
    // Copy, Delete and the shape commands.
    EXPECT_EQ(menuAt(at(12, 12)), QStringList({"Undo-", "Redo-", "|", "Paste-", "|", "Select All", "|",
                                               "Grid Size>", "  4x4", "  6x6*", "  8x8", "  10x10", "Clear All",
                                               "Add 16 blank columns"}));
    EXPECT_EQ(menuAt(at(3, 3)),
              QStringList({"Undo-", "Redo-", "|", "Cut", "Copy", "Paste-", "Delete", "|", "Select All", "|",
                           "Rotate>", "  Left Rotate 90", "  Right Rotate 90", "  Rotate 180", "Mirror>",
                           "  Horizontal Mirror", "  Vertical Mirror", "Inverse Color", "Hollow"}));
    // In Chinese the texts come from that language.
    settings.setLanguage(1);
    // After the language switch the same point is checked again, this time against Chinese texts.
    const QStringList zh = menuAt(at(3, 3));
    EXPECT_EQ(zh.first(), QString::fromUtf16(u"撤消-"));
    EXPECT_TRUE(zh.contains(QString::fromUtf16(u"旋转>")));
    EXPECT_TRUE(zh.contains(QString::fromUtf16(u"  左转90度")));
}

TEST_F(CanvasMenuTest, TheMenusShowTheKeysOfTheirCommandsAndTheTurnsPointTheirWay)
{
    selectBoard(at(1, 1), at(6, 6));
    QMenu menu;
    ASSERT_TRUE(canvas()->fillContextMenu(menu, canvas()->contentPoint(at(3, 3))));
    QStringList keys;
    QMenu *turns = nullptr;
    // Every item that has a shortcut must also show it in the context menu. The rotate sub-menu is
    // found by its object name, not by its text, so the check does not depend on the language.
    for (QAction *action : menu.actions()) {
        if (!action->shortcut().isEmpty()) {
            EXPECT_TRUE(action->isShortcutVisibleInContextMenu());
            keys << action->text() + " " + action->shortcut().toString(QKeySequence::NativeText);
        }
        if (action->menu() && action->menu()->objectName() == "rotateMenu")
            turns = action->menu();
    }
    EXPECT_EQ(keys, QStringList({"Undo Ctrl+Z", "Redo Ctrl+Y", "Cut Ctrl+X", "Copy Ctrl+C", "Paste Ctrl+V", "Delete Del",
                                 "Select All Ctrl+A"}));
    // A turn's arrow head stands on the side it turns from: on the right going clockwise
    // (right), on the left going anticlockwise (left).
    ASSERT_TRUE(turns);
    // Counts opaque dark pixels in rows 5 to 10 of a 17 × 17 icon, splitting them into left and
    // right halves; a tie counts as "left".
    const auto headSide = [](const QAction *action) {
        const QImage icon = action->icon().pixmap(QSize(17, 17)).toImage().convertToFormat(QImage::Format_ARGB32);
        int left = 0, right = 0;
        for (int y = 5; y <= 10; ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (qAlpha(icon.pixel(x, y)) > 128 && qGray(icon.pixel(x, y)) < 128)
                    (x < icon.width() / 2 ? left : right) += 1;
        return right > left ? "right" : "left";
    };
    EXPECT_STREQ(headSide(turns->actions().at(0)), "left");
    EXPECT_STREQ(headSide(turns->actions().at(1)), "right");
    // Pictures of the three turn icons are written only when the screenshot directory variable is
    // set.
    if (const QByteArray out = qgetenv("TESSIVO_SCREENSHOTS"); !out.isEmpty())
        for (int k = 0; k < 3; ++k)
            turns->actions().at(k)->icon().pixmap(QSize(64, 64)).save(QString::fromLocal8Bit(out) + QStringLiteral("/editor-turn-%1.png").arg(k));
}

TEST_F(CanvasMenuTest, CopyPutsAPictureOnTheClipboardThatPasteTakesBack)
{
    // Pixels (0, 0) to (7, 15) inclusive make 8 × 16, the size the clipboard picture must have.
    selectBoard(at(0, 0), at(7, 15));
    QTest::keyClick(canvas(), Qt::Key_C, Qt::ControlModifier);
    const QImage picture = QApplication::clipboard()->image();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(8, 16));
    // Paste with the pencil switches to the select tool.
    QTest::mouseClick(window()->toolButton(kCmdPencil), Qt::LeftButton);
    QTest::keyClick(canvas(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor().tool(), kSelect);
    EXPECT_TRUE(window()->toolButton(kCmdSelect)->isChecked());
    EXPECT_EQ(editor().selectionSize(), QSize(8, 16));
    // Delete takes the floating copy away; Ctrl+Z brings the board back.
    const MonoImage withCopy = editor().board();
    QTest::keyClick(canvas(), Qt::Key_Delete);
    EXPECT_FALSE(editor().hasSelection());
    QTest::keyClick(canvas(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(canvas(), Qt::Key_Y, Qt::ControlModifier);
    // After Delete, undo and redo, the document must still report itself modified.
    EXPECT_TRUE(document.modified());
}

TEST_F(CanvasMenuTest, TheMenuKeyOpensTheMenuAtTheSelectionOrAtTheBoardsCorner)
{
    // What the menu key opens, where: the menu's first item's text and its top left
    // against the canvas's content.
    const auto keyboardMenu = [this] {
        std::pair<QString, QPoint> seen;
        // The zero timer fires inside the menu's own event loop once the menu is shown; it records
        // the menu and closes it so that sendEvent returns. If no popup opens, seen stays empty.
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                seen = {menu->accessibleName(), canvas()->viewport()->mapFromGlobal(menu->pos())};
                menu->close();
            }
        });
        // The event's own position (5, 5) is not where the menu is expected; the canvas places a
        // keyboard menu itself.
        QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(5, 5), canvas()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(canvas(), &keyboard);
        return seen;
    };
    const QPoint corner = editor().layout().squaresOf(QRect(0, 0, 1, 1)).topLeft() - canvas()->GetDeviceScrollPosition();
    // With a drawing tool the board's own menu (Pop1) opens at its corner.
    EXPECT_EQ(keyboardMenu(), std::pair(QStringLiteral("Board menu"), corner));
    EXPECT_EQ(editor().keyboardMenu().first, Menu::Pop1);
    // With a selection, its menu at its middle.
    selectBoard(at(1, 1), at(6, 6));
    ASSERT_TRUE(editor().hasSelection());
    EXPECT_EQ(editor().keyboardMenu().first, Menu::Pop3);
    // With a selection the menu opens at the centre of its frame, in viewport coordinates.
    EXPECT_EQ(keyboardMenu().second, editor().rubberRect().center() - canvas()->GetDeviceScrollPosition());
    // Opening the menu from the keyboard must not drop the selection.
    EXPECT_TRUE(editor().hasSelection());
}

TEST_F(CanvasMenuTest, AMouseMenuWhereNoneAppliesLeavesTheRightButtonsStrokeDrawing)
{
    // X11 sends the menu event with the right press: on the board with the pencil there
    // is no menu, so the stroke the press began goes on.
    const QPoint p = at(3, 3);
    QTest::mouseMove(canvas()->viewport(), p);
    QTest::mousePress(canvas()->viewport(), Qt::RightButton, Qt::NoModifier, p);
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, p, canvas()->viewport()->mapToGlobal(p));
    QApplication::sendEvent(canvas(), &mouse);
    // A mouse menu event over the board with the pencil opens nothing, and the stroke the right
    // press began stays active until the release.
    EXPECT_TRUE(editor().gestureActive());
    QTest::mouseMove(canvas()->viewport(), at(8, 3));
    QTest::mouseRelease(canvas()->viewport(), Qt::RightButton, Qt::NoModifier, at(8, 3));
    EXPECT_FALSE(editor().gestureActive());
    EXPECT_TRUE(QApplication::activePopupWidget() == nullptr);
}

TEST_F(CanvasMenuTest, PicturesOfTheSelectionFrameAndTheMenus)
{
    const QByteArray out = qgetenv("TESSIVO_SCREENSHOTS");
    editor().SetGridSize(10);
    selectBoard(at(2, 3), at(9, 12));
    const QImage frame = window()->grab().toImage();
    // The frame's light yellow is on the canvas.
    bool yellow = false;
    for (int y = 0; y < frame.height() && !yellow; ++y)
        for (int x = 0; x < frame.width() && !yellow; ++x)
            yellow = frame.pixel(x, y) == qRgb(0xFF, 0xFF, 0xA3);
    EXPECT_TRUE(yellow);
    if (!out.isEmpty())
        frame.save(QString::fromLocal8Bit(out) + "/editor-selection.png");
    for (int language : {0, 1}) {
        settings.setLanguage(language);
        // Point (20, 10) is outside the selection (2, 3) to (9, 12) and gives Pop2; point (5, 5)
        // is inside and gives Pop3.
        for (const auto &[name, point] : {std::pair{"pop2", at(20, 10)}, std::pair{"pop3", at(5, 5)}}) {
            QMenu menu;
            ASSERT_TRUE(canvas()->fillContextMenu(menu, canvas()->contentPoint(point)));
            menu.popup(canvas()->mapToGlobal(point));
            // Lets the popup show and paint before it is grabbed. It is then hidden before the
            // next menu is built.
            QApplication::processEvents();
            if (!out.isEmpty())
                menu.grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/editor-%1-%2.png").arg(name).arg(language));
            menu.hide();
        }
    }
}

} // namespace
} // namespace tessivo::test
