// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The row input window driven like a user drives it: keys, mouse, clipboard and menu.

#include "support/DialogFixture.h"

#include <QAccessible>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTextCharFormat>
#include <QMimeData>
#include <cstring>

namespace tessivo::test {
namespace {

class InputChrWndTest : public DialogFixture {
protected:
    // row1() is the window of the first row. text(k) reads the text of row k.
    CInputChrWnd *row1() { return rowWindow(0); }
    QString text(int k) { return rowWindow(k)->rowText(); }
};

TEST_F(InputChrWndTest, WidthsCaretAndPixelsPerLedOfTheThreeTypes)
{
    struct Case {
        int type, width, height, caretHeight, scale;
    };
    // The scale is the side length in screen pixels of one LED. Only the seven-LED type draws each
    // LED as 2 x 2.
    for (const Case &c : {Case{ledtype::k7, 254, 26, 14, 2}, Case{ledtype::k11, 172, 23, 11, 1},
                          Case{ledtype::k16, 156, 26, 16, 1}}) {
        document.ChangeLedType(c.type, true);
        // The rows are laid out again so the window size follows the new LED type.
        dialog->LayoutRows();
        EXPECT_EQ(row1()->width(), c.width) << c.type;
        EXPECT_EQ(row1()->height(), c.height) << c.type;
        EXPECT_EQ(row1()->caretRect().height(), c.caretHeight) << c.type;
        EXPECT_EQ(row1()->caretRect().width(), 2);
        // One lit LED covers scale x scale pixels.
        type(0, QStringLiteral("I"));
        // Without focus no caret is drawn, so every pure-black pixel comes from a lit LED.
        row1()->clearFocus();  // no caret in the picture
        const QImage shot = row1()->grab().toImage();
        int black = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                black += shot.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
        int lit = 0;
        const MonoImage &image = row1()->row().rowImage();
        for (int y = 0; y < row1()->row().height(); ++y)
            for (int x = 0; x < row1()->row().usedWidth(); ++x)
                lit += image.pixel(x, y) ? 1 : 0;
        // Each lit pixel of the row image within usedWidth accounts for scale² black pixels. For
        // ledtype::k7 that is 4.
        EXPECT_EQ(black, lit * c.scale * c.scale) << c.type;
    }
}

TEST_F(InputChrWndTest, PaintsFrameMarksAndDisabledColours)
{
    type(0, QStringLiteral("AB"));
    row1()->clearFocus();
    const QImage shot = row1()->grab().toImage();
    EXPECT_EQ(shot.pixel(0, 0), qRgb(49, 106, 197));       // frame
    EXPECT_EQ(shot.pixel(1, 1), qRgb(220, 240, 240));      // strip left of the text
    const RowModel::TextRect text = row1()->row().textRect(row1()->width(), row1()->height());
    // The strip along the top marks each character in alternating colours. Column left + 9
    // therefore lies in character 1.
    EXPECT_EQ(shot.pixel(text.left, 1), qRgb(140, 150, 200));       // mark of character 0
    EXPECT_EQ(shot.pixel(text.left + 9, 1), qRgb(180, 200, 220));   // mark of character 1
    EXPECT_EQ(shot.pixel(text.right - 1, 1), qRgb(220, 240, 240));  // after the last one
    const QImage disabled = rowWindow(5)->grab().toImage();
    // Row 6 is painted in the palette's Button colour. The test treats this as the disabled look.
    EXPECT_EQ(QColor(disabled.pixel(5, 5)), rowWindow(5)->palette().color(QPalette::Button));
}

TEST_F(InputChrWndTest, CtrlLetterTypesItsControlCode)
{
    row1()->setFocus();
    // Ctrl with a letter is typed as a control code, not taken as a shortcut. Ctrl+A gives code 1.
    QTest::keyClick(row1(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(row1()->row().n(), 1);
    EXPECT_EQ(row1()->row().entry(0).code, 1);
}

TEST_F(InputChrWndTest, EnterAndEscapeStayInTheRow)
{
    type(0, QStringLiteral("A"));
    QTest::keyClick(row1(), Qt::Key_Escape);
    QTest::keyClick(row1(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    // The dialog stays open and shows no message, so the row consumes both keys.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(InputChrWndTest, ShortcutsCopyPasteCutUndoRedo)
{
    type(0, QStringLiteral("abc"));
    QTest::keyClick(row1(), Qt::Key_Home);
    QTest::keyClick(row1(), Qt::Key_End, Qt::ShiftModifier);
    // Home, then Shift+End, selects all three characters. Ctrl+C then puts 84 bytes of glyph data
    // per character and the plain text on the clipboard.
    QTest::keyClick(row1(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->data(QString::fromLatin1(clipboard::kGlyphMime)).size(), 3 * 84);
    EXPECT_EQ(data->text(), "abc");

    QTest::keyClick(row1(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(text(0), "");
    QTest::keyClick(row1(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(0), "abc");
    // Ctrl+Z restores the cut text, and Ctrl+Y cuts it again, emptying the row.
    QTest::keyClick(row1(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(text(0), "");

    rowWindow(1)->setFocus();
    QTest::keyClick(rowWindow(1), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(1), "abc");
}

TEST_F(InputChrWndTest, PasteTextFromAnotherProgram)
{
    QApplication::clipboard()->setText(QString::fromUtf16(u"Hi 你好\nnext"));
    // Pasted text stops at the newline. The caret lands after five code points: H, i, space, and
    // two Han characters.
    row1()->OnCommand(rowcmd::kPasteText);
    EXPECT_EQ(text(0), QString::fromUtf16(u"Hi 你好"));
    EXPECT_EQ(row1()->row().caretIndex(), 5);
}

TEST_F(InputChrWndTest, DamagedGlyphDataPastesNothing)
{
    type(0, QStringLiteral("x"));
    // The three blocks are 85 bytes, which is not a multiple of 84, then one 84-byte record of
    // 0xFF bytes, then nothing. Each must leave "x" as it was.
    for (const QByteArray &block : {QByteArray(85, '\x01'), QByteArray(84, '\xFF'), QByteArray()}) {
        auto *data = new QMimeData;
        data->setData(QString::fromLatin1(clipboard::kGlyphMime), block);
        QApplication::clipboard()->setMimeData(data);
        row1()->OnCommand(rowcmd::kPasteGlyphs);
        EXPECT_EQ(text(0), "x");
    }
}

TEST_F(InputChrWndTest, RandomGlyphDataNeverBreaksTheRow)
{
    uint32_t seed = 2026;
    const auto next = [&seed] {
        // A fixed-seed congruential step, so every run sees the same blocks. The shift drops the 8
        // low bits.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 200; ++round) {
        // Each block holds 1 to 4 records of 84 bytes.
        QByteArray block(qsizetype(84 * (1 + next() % 4)), '\0');
        for (char &byte : block)
            byte = char(next());
        // Sometimes a plausible width and height, so that some records get drawn.
        if (round % 2 == 0) {
            // Even rounds overwrite the first record with a 32-bit width from 0 to 39 at offset 2
            // and a height from 0 to 19 at offset 6, in the machine's byte order.
            const int32_t width = int32_t(next() % 40), height = int32_t(next() % 20);
            std::memcpy(block.data() + 2, &width, 4);
            std::memcpy(block.data() + 6, &height, 4);
        }
        auto *data = new QMimeData;
        data->setData(QString::fromLatin1(clipboard::kGlyphMime), block);
        QApplication::clipboard()->setMimeData(data);
        row1()->OnCommand(rowcmd::kPasteGlyphs);
        const RowModel &row = row1()->row();
        // After each paste, usedWidth must stay within rowWidth and every entry must have a
        // positive width. Grabbing the window must also paint the result.
        ASSERT_LE(row.usedWidth(), row.rowWidth());
        for (int i = 0; i < row.n(); ++i)
            ASSERT_GT(int(row.entry(i).width), 0);
        row1()->grab();
        // The row is cleared every tenth round, so later pastes do not all meet a full row.
        if (round % 10 == 9)
            row1()->row().ClearRow();
    }
}

TEST_F(InputChrWndTest, ContextMenuTextsAndEnabledStates)
{
    QApplication::clipboard()->clear();
    // Builds a fresh menu on each call and records each action's text with + for enabled or - for
    // disabled, skipping separators.
    const auto states = [this] {
        QMenu menu;
        row1()->fillContextMenu(menu);
        QStringList out;
        for (QAction *action : menu.actions()) {
            if (!action->isSeparator())
                out << action->text() + (action->isEnabled() ? "+" : "-");
        }
        return out;
    };
    // With an empty row and an empty clipboard, only inserting a picture is enabled.
    EXPECT_EQ(states(), QStringList({"Undo-", "Redo-", "Cut-", "Copy-", "Paste Graph-", "Paste Text-",
                                     "Delete-", "Select All-", "Insert picture…+"}));
    type(0, QStringLiteral("ab"));
    row1()->OnCommand(rowcmd::kSelectAll);
    row1()->OnCommand(rowcmd::kCopy);
    // With everything selected, Select All is disabled. With the copied data on the clipboard,
    // both pastes are enabled.
    EXPECT_EQ(states(), QStringList({"Undo+", "Redo-", "Cut+", "Copy+", "Paste Graph+", "Paste Text+",
                                     "Delete+", "Select All-", "Insert picture…+"}));
    // Choosing language index 1 renames the menu items on the next build.
    settings.languages.setCurrentIndex(1);
    EXPECT_EQ(states().first(), QString::fromUtf16(u"撤消+"));
    EXPECT_EQ(states().last(), QString::fromUtf16(u"插入图片…+"));
}

TEST_F(InputChrWndTest, MouseClickShiftClickDragAndDoubleClick)
{
    type(0, QStringLiteral("abcdef"));  // 8 columns each in a 16-LED row
    const int left = row1()->row().textRect(row1()->width(), row1()->height()).left;
    // at(column) turns a text column into a point 12 pixels down, measured from the left edge of
    // the text.
    const auto at = [left](int column) { return QPoint(left + column, 12); };

    // Column 17 falls in character 2 (columns 16 to 23), and the caret goes to index 2. The
    // shift-click at column 35 falls in character 4, so the selection runs from 2 to 4.
    QTest::mouseClick(row1(), Qt::LeftButton, Qt::NoModifier, at(17));
    EXPECT_EQ(row1()->row().caretIndex(), 2);
    EXPECT_FALSE(row1()->row().hasSelection());
    QTest::mouseClick(row1(), Qt::LeftButton, Qt::ShiftModifier, at(35));
    EXPECT_EQ(row1()->row().anchor(), 2);
    EXPECT_EQ(row1()->row().selectionEnd(), 4);
    QTest::mouseClick(row1(), Qt::LeftButton, Qt::NoModifier, at(1));
    EXPECT_FALSE(row1()->row().hasSelection());
    EXPECT_EQ(row1()->row().caretIndex(), 0);

    QTest::mousePress(row1(), Qt::LeftButton, Qt::NoModifier, at(9));
    // The move event is sent directly with the left button held, so the row treats it as a drag
    // from column 9 (character 1) to column 41 (character 5).
    QMouseEvent move(QEvent::MouseMove, at(41), row1()->mapToGlobal(at(41)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row1(), &move);
    QTest::mouseRelease(row1(), Qt::LeftButton, Qt::NoModifier, at(41));
    EXPECT_EQ(row1()->row().anchor(), 1);
    EXPECT_EQ(row1()->row().selectionEnd(), 5);

    // The double-click selects 0 to 6, all of "abcdef", and leaves the caret at the end.
    QTest::mouseDClick(row1(), Qt::LeftButton, Qt::NoModifier, at(3));
    EXPECT_EQ(row1()->row().anchor(), 0);
    EXPECT_EQ(row1()->row().selectionEnd(), 6);
    EXPECT_EQ(row1()->row().caretIndex(), 6);
}

TEST_F(InputChrWndTest, AccessibleNamesAndValue)
{
    type(0, QStringLiteral("Hi"));
    // The name is "Row " followed by the index plus one. The accessible value is the row text.
    EXPECT_EQ(row1()->accessibleName(), "Row 1");
    EXPECT_EQ(rowWindow(11)->accessibleName(), "Row 12");
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(row1());
    ASSERT_TRUE(access);
    EXPECT_EQ(access->text(QAccessible::Value), "Hi");
    EXPECT_EQ(access->text(QAccessible::Name), "Row 1");
}

// ---- typing through an input method ----

class InputMethodTest : public InputChrWndTest {
protected:
    void SetUp() override
    {
        InputChrWndTest::SetUp();
        type(0, QStringLiteral("AB"));
        // Moving the caret one step left puts it at index 1, between A and B, before every
        // input-method test.
        row1()->row().MoveCaret(-1, false);  // between A and B
    }
    /// What an input method sends: a composition with its cursor, or a commit.
    void compose(const QString &preedit, int cursor = -1, QList<QInputMethodEvent::Attribute> more = {})
    {
        QList<QInputMethodEvent::Attribute> attributes = std::move(more);
        // The cursor defaults to the end of the composition. The attribute length of 1 marks it as
        // visible.
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, cursor < 0 ? int(preedit.size()) : cursor, 1);
        QInputMethodEvent event(preedit, attributes);
        QApplication::sendEvent(row1(), &event);
    }
    void commit(const QString &text, int replaceFrom = 0, int replaceLength = 0)
    {
        QInputMethodEvent event;
        // The replacement range counts from the caret. (-2, 2) covers the two characters before
        // it.
        event.setCommitString(text, replaceFrom, replaceLength);
        QApplication::sendEvent(row1(), &event);
    }
    /// What the input method hears when it asks, as the platform asks.
    QVariant query(Qt::InputMethodQuery what)
    {
        QInputMethodQueryEvent event(what);
        QApplication::sendEvent(row1(), &event);
        return event.value(what);
    }
    int inkIn(const QImage &shot, int fromX, int toX)
    {
        int black = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = std::max(0, fromX); x < std::min(toX, shot.width()); ++x)
                black += shot.pixel(x, y) == qRgb(0, 0, 0);
        return black;
    }
};

TEST_F(InputMethodTest, ACompositionIsShownAtTheCaretAndTouchesNothingUntilCommitted)
{
    // The modified flag is cleared first, so any change made by the composition would show.
    document.setModified(false);
    const int undo = row1()->row().undoDepth();
    const int width = row1()->row().usedWidth();
    const QRect caret = row1()->caretRect();
    const QImage before = row1()->grab().toImage();
    compose(QStringLiteral("zhong"));
    EXPECT_EQ(row1()->preedit(), "zhong");
    EXPECT_EQ(text(0), "AB");
    EXPECT_EQ(row1()->row().usedWidth(), width);
    EXPECT_EQ(row1()->row().undoDepth(), undo);
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(dialog->deviceImage().length, 0) << "nothing sent or counted";
    // Drawn in the row's own glyphs at the caret, pushing B aside, the caret at its end.
    const QImage during = row1()->grab().toImage();
    // A five-letter composition must push the caret more than 5 × 6 pixels to the right. The ink
    // between the old and new caret must also exceed the ink of the 40 columns there before.
    EXPECT_GT(row1()->caretRect().x(), caret.x() + 5 * 6);
    EXPECT_GT(inkIn(during, caret.x(), row1()->caretRect().x()), inkIn(before, caret.x(), caret.x() + 5 * 8));
    if (const QByteArray out = qgetenv("TESSIVO_SCREENSHOTS"); !out.isEmpty()) {
        during.save(QString::fromLocal8Bit(out) + "/row-composing.png");
        QTextCharFormat clause;
        clause.setBackground(Qt::darkBlue);
        // A clause with a dark-blue background over the first two characters, and the cursor at 2,
        // is captured only for the screenshots.
        compose(QString::fromUtf8("中文 ✓"), 2, {QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, 2, clause)});
        row1()->grab().save(QString::fromLocal8Bit(out) + "/row-composing-clause.png");
    }
    // The cursor inside the composition, as the input method puts it.
    compose(QStringLiteral("zhong"), 2);
    // A cursor at 2 in "zhong" must put the caret right of its old place but short of four 8-pixel
    // steps.
    EXPECT_LT(row1()->caretRect().x(), caret.x() + 4 * 8);
    EXPECT_GT(row1()->caretRect().x(), caret.x());
    // Escape in the input method: an empty composition, and the row as it was.
    compose(QString());
    EXPECT_EQ(row1()->caretRect(), caret);
    row1()->clearFocus();
    row1()->setFocus();
    EXPECT_EQ(inkIn(row1()->grab().toImage(), 0, 1000), inkIn(before, 0, 1000));
}

TEST_F(InputMethodTest, ACommitIsTypedAsCodePointsAndReplacesWhatItSays)
{
    compose(QStringLiteral("zhongwen"));
    commit(QString::fromUtf16(u"中文"));
    EXPECT_TRUE(row1()->preedit().isEmpty());
    // The commit goes in at caret 1, so the caret moves on by two code points to 3.
    EXPECT_EQ(text(0), QString::fromUtf16(u"A中文B"));
    EXPECT_EQ(row1()->row().caretIndex(), 3);
    EXPECT_TRUE(document.modified());
    // A character beyond the basic plane is refused as a whole, never as two halves.
    commit(QString::fromUtf8("x😀y"));
    // The emoji is dropped, while x and y on each side are typed, which leaves the caret at 5.
    EXPECT_EQ(text(0), QString::fromUtf16(u"A中文xyB"));
    // The replacement range: the two characters before the caret become one.
    commit(QStringLiteral("Z"), -2, 2);
    EXPECT_EQ(text(0), QString::fromUtf16(u"A中文ZB"));
    // A commit that does not fit takes what fits, in order, and no more.
    QString many;
    for (int k = 0; k < 30; ++k)
        many += QChar(0x4E2D);
    // The row fills with U+4E2D glyphs. Once one does not fit, typing stops, so the narrower "abc"
    // that follows is not typed either.
    commit(many + QStringLiteral("abc"));
    const QString full = text(0);
    EXPECT_FALSE(full.contains('a'));
    EXPECT_GT(full.count(QChar(0x4E2D)), 3);
    ChrRecord record;
    // GlyphFor supplies the width of U+4E2D, and adding that width must overflow the row.
    ASSERT_TRUE(row1()->row().GlyphFor(0x4E2D, record));
    EXPECT_GT(row1()->row().usedWidth() + record.width, row1()->row().rowWidth()) << "it stopped where the row was full";
}

TEST_F(InputMethodTest, TheInputMethodIsToldWhereTheCaretIsAndWhatSurroundsIt)
{
    // Before any selection, the anchor equals the cursor at 1, and the cursor rectangle is the
    // caret rectangle.
    EXPECT_EQ(query(Qt::ImSurroundingText).toString(), "AB");
    EXPECT_EQ(query(Qt::ImCursorPosition).toInt(), 1);
    EXPECT_EQ(query(Qt::ImAnchorPosition).toInt(), 1);
    EXPECT_EQ(query(Qt::ImCursorRectangle).toRect(), row1()->caretRect());
    // Selecting 0 to 2 moves the anchor to 0 and the cursor to 2. The surrounding selection is
    // then "AB".
    row1()->selectText(0, 2);
    EXPECT_EQ(query(Qt::ImCurrentSelection).toString(), "AB");
    EXPECT_EQ(query(Qt::ImAnchorPosition).toInt(), 0);
    EXPECT_EQ(query(Qt::ImCursorPosition).toInt(), 2);
    // A commit over a selection replaces it, as typing does.
    commit(QStringLiteral("Q"));
    EXPECT_EQ(text(0), "Q");
}

TEST_F(InputMethodTest, LeavingTheRowLeavesNoCompositionOpen)
{
    compose(QStringLiteral("zhong"));
    // Moving the focus to row 2 drops the composition without committing it, so row 1 still reads
    // "AB".
    rowWindow(1)->setFocus();
    EXPECT_TRUE(row1()->preedit().isEmpty());
    EXPECT_EQ(text(0), "AB");
}

} // namespace
} // namespace tessivo::test
