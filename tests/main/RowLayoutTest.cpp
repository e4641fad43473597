// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the main window puts its rows, and which row a scroll notification shows first.

#include "main/DialogTexts.h"
#include "main/RowLayout.h"
#include "ui/ScreenPlace.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessivo;

namespace {

// Builds the input each test starts from: a 556×265 frame at (11,105), 24-pixel rows and every
// row's input field 156×26. The page size is derived from the frame by rowsPerPage, so a different
// frame height changes how many rows are shown.
RowLayoutInput input(bool useMiddle, int firstRow = 0)
{
    RowLayoutInput in;
    in.frame = QRect(11, 105, 556, 265);
    in.rowHeight = 24;
    in.scrollBarLeft = 549;
    in.useMiddle = useMiddle;
    in.numberWidth = 18;
    in.editorWidth = 32;
    in.firstRow = firstRow;
    in.rowsPerPage = rowsPerPage(in.frame.height(), in.rowHeight);
    in.inputWidth.fill(156);
    in.inputHeight.fill(26);
    return in;
}

TEST(RowLayout, InputWidthsOfTheThreeTypes)
{
    const LedTypeTable types(2, 160);
    // The table is built with the arguments 2 and 160. From it, the 7-LED input is the widest at
    // 254 and the 16-LED one the narrowest at 156.
    EXPECT_EQ(rowInputWidth(types[ledtype::k7]), 254);
    EXPECT_EQ(rowInputWidth(types[ledtype::k11]), 172);
    EXPECT_EQ(rowInputWidth(types[ledtype::k16]), 156);
}

TEST(RowLayout, RowsPerPageFollowsTheFrame)
{
    // A frame shorter than one row shows no row and one exactly a row high shows one. However tall
    // the frame, the page never holds more than the twelve rows there are.
    EXPECT_EQ(rowsPerPage(265, 24), 9);
    EXPECT_EQ(rowsPerPage(19, 24), 0);
    EXPECT_EQ(rowsPerPage(24, 24), 1);
    EXPECT_EQ(rowsPerPage(2000, 24), 12);
}

TEST(RowLayout, TwoOrThreeListsShareWhatIsLeft)
{
    for (const bool useMiddle : {false, true}) {
        const RowLayoutInput in = input(useMiddle);
        const RowLayoutResult out = LayoutRows(in);
        const RowPlacement &first = out.rows[0];
        // With the fixture's numbers, rest = 549 − 11 − 8 − 18 − 156 − 32 = 324. Each list is then
        // (324 − 12) / 2 = 156 pixels wide with two lists, and 312 / 3 = 104 with three.
        const int rest = in.scrollBarLeft - in.frame.left() - 8 - 18 - 156 - 32;
        const int lists = useMiddle ? 3 : 2;
        EXPECT_EQ(first.opening.width(), (rest - 12) / lists);
        EXPECT_EQ(first.closing.width(), (rest - 12) / lists);
        // The 26-pixel input starts 2 pixels above the frame's top, while the number column starts
        // at the top itself.
        EXPECT_EQ(first.input.top(), in.frame.top() - 2);
        // Columns follow each other with a 4-pixel gap: right() is the last pixel, so right() + 1
        // is the first free one.
        EXPECT_EQ(first.input.left(), first.number.right() + 1 + 4);
        // The closing list follows the middle list when three lists are shown, and the opening
        // list otherwise.
        EXPECT_EQ(first.closing.left(), (useMiddle ? first.middle : first.opening).right() + 1 + 4);
        // The headers span the columns of the last row placed.
        EXPECT_EQ(out.textLeft, first.number.left());
        // textRight and closingRight are exclusive edges, one past the last pixel of the editor
        // and of the closing list.
        EXPECT_EQ(out.textRight, first.editor.right() + 1);
        EXPECT_EQ(out.closingRight, first.closing.right() + 1);
    }
}

TEST(RowLayout, OnlyThePageOfRowsIsShownAndSpreadOverTheFrame)
{
    // First row 3 with a 9-row page puts rows 3 to 11 on screen; rows 0 to 2 are placed but
    // hidden.
    const RowLayoutInput in = input(false, 3);
    const RowLayoutResult out = LayoutRows(in);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(out.rows[size_t(k)].visible, k >= 3 && k < 3 + in.rowsPerPage) << k;
    const RowPlacement &last = out.rows[size_t(3 + in.rowsPerPage - 1)];
    // The page's first row sits at the frame's top and its last row ends on the frame's bottom
    // line or one above it. The nine rows are spread over all 265 pixels rather than stacked at
    // 24-pixel steps.
    EXPECT_EQ(out.rows[3].number.top(), in.frame.top());
    EXPECT_LE(last.number.bottom(), in.frame.bottom());
    EXPECT_GE(last.number.bottom(), in.frame.bottom() - 1);
    RowLayoutInput none = in;
    none.rowsPerPage = 0;
    // With no room for a single row, LayoutRows reports that it placed nothing.
    EXPECT_FALSE(LayoutRows(none).placed);
}

TEST(RowLayout, ScrollNotifications)
{
    using rowlayout::Scroll;
    // Twelve rows with a page of 9 allow first rows 0 to 3, and every result below is clamped to
    // that range.
    const int page = 9;
    EXPECT_EQ(scrolledFirstRow(Scroll::LineUp, 0, page, 0), 0);
    EXPECT_EQ(scrolledFirstRow(Scroll::LineUp, 2, page, 0), 1);
    EXPECT_EQ(scrolledFirstRow(Scroll::LineDown, 2, page, 0), 3);
    EXPECT_EQ(scrolledFirstRow(Scroll::LineDown, 3, page, 0), 3);  // 3 + 9 = 12
    // PageDown from 0 would reach 9 but stops at 3; PageUp from 3 would reach −6 and stops at 0.
    EXPECT_EQ(scrolledFirstRow(Scroll::PageDown, 0, page, 0), 3);
    EXPECT_EQ(scrolledFirstRow(Scroll::PageDown, 3, page, 0), 3);
    EXPECT_EQ(scrolledFirstRow(Scroll::PageUp, 3, page, 0), 0);
    EXPECT_EQ(scrolledFirstRow(Scroll::PageUp, 0, page, 0), 0);
    // ThumbTrack takes the position argument, clamped to 12 − 5 = 7 for a page of 5.
    EXPECT_EQ(scrolledFirstRow(Scroll::ThumbTrack, 0, 5, 3), 3);
    EXPECT_EQ(scrolledFirstRow(Scroll::ThumbTrack, 0, 5, 99), 7);
    // Any other notification keeps the current first row and ignores the position.
    EXPECT_EQ(scrolledFirstRow(Scroll::Other, 2, page, 7), 2);
}

TEST(RowLayout, AWindowFitsTheScreensFreeAreaFrameAndAll)
{
    const QRect laptop(0, 0, 910, 480);  // 1366 x 768 at 150 %, a panel below
    // A frame of 4 pixels with a 24-pixel title bar around the client area.
    const auto framed = [](QRect client) { return client.adjusted(-4, -28, 4, 4); };
    const QRect big(100, 100, 975, 618);
    // The framed window, 983×650, exceeds the 910×480 free area. Its client area therefore shrinks
    // by the frame's 8 pixels of width and 32 of height to 902×448, and the window moves so that
    // its frame lies inside.
    const QRect fitted = windowOnScreen(framed(big), big, laptop);
    EXPECT_TRUE(laptop.contains(framed(fitted))) << fitted.x() << "," << fitted.y() << " " << fitted.width() << "x"
                                                 << fitted.height();
    EXPECT_EQ(fitted.size(), QSize(910 - 8, 480 - 32));
    // One that fits keeps its size and only moves inside.
    const QRect small(800, 300, 300, 200);
    // At x 800 the frame would reach x 1103, past the free area's last column 909, so the window
    // moves left without resizing.
    const QRect moved = windowOnScreen(framed(small), small, laptop);
    EXPECT_EQ(moved.size(), small.size());
    EXPECT_TRUE(laptop.contains(framed(moved)));
    // A framed window already inside the free area comes back unchanged.
    EXPECT_EQ(windowOnScreen(framed(QRect(10, 40, 300, 200)), QRect(10, 40, 300, 200), laptop), QRect(10, 40, 300, 200));
    // Before the window manager framed it, the client area alone is fitted.
    EXPECT_EQ(windowOnScreen(big, big, laptop), QRect(0, 0, 910, 480));
    // A screen that says nothing about itself leaves the window as it is.
    EXPECT_EQ(windowOnScreen(framed(big), big, QRect()), big);
    // A second screen to the right of the first.
    const QRect second(1920, 0, 1366, 768);
    // The free area need not start at the origin: a window at x 1800 reaching into the second
    // screen is moved wholly into it.
    EXPECT_TRUE(second.contains(framed(windowOnScreen(framed(QRect(1800, 10, 975, 618)), QRect(1800, 10, 975, 618), second))));
}

TEST(DialogTexts, ARecentProjectNamesItsFolderShortenedInTheMiddle)
{
    // The home folder becomes ~ only as a whole path component, so /home/annie is kept in full.
    EXPECT_EQ(recentProjectText("/home/ann/fan/message.LDAT", "/home/ann"), "message.LDAT (~/fan)");
    EXPECT_EQ(recentProjectText("/home/ann/message.LDAT", "/home/ann"), "message.LDAT (~)");
    EXPECT_EQ(recentProjectText("/home/annie/message.LDAT", "/home/ann"), "message.LDAT (/home/annie)");
    const QString deep = "/srv/shared/customers/shop-window/spring-campaign/2026/message.LDAT";
    const QString text = recentProjectText(deep, "/home/ann");
    EXPECT_TRUE(text.startsWith("message.LDAT (/srv/shared/custome")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("spring-campaign/2026)")) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026)));
    // The folder in parentheses is cut to 40 characters: 19 from its start, the ellipsis U+2026,
    // and the 20 of spring-campaign/2026 from its end.
    EXPECT_EQ(text.size(), QString("message.LDAT ()").size() + 40);
}

TEST(DialogTexts, TheFileDialogsStartInAFolderThatIsThere)
{
    QTemporaryDir home;
    const QString documents = home.filePath("Documents");
    // With no remembered folder the dialog starts in Documents if that folder exists, otherwise in
    // home. A remembered folder that no longer exists falls back the same way, and an existing one
    // is used as it is.
    EXPECT_EQ(fileDialogFolder("", documents, home.path()), home.path()) << "no documents folder yet";
    QDir(home.path()).mkdir("Documents");
    EXPECT_EQ(fileDialogFolder("", documents, home.path()), documents);
    EXPECT_EQ(fileDialogFolder(home.filePath("gone"), documents, home.path()), documents);
    EXPECT_EQ(fileDialogFolder(home.path(), documents, home.path()), home.path());
}

TEST(DialogTexts, NoteAndLedTypeCaption)
{
    const LanguageRecord &zh = builtinChinese();
    const QString note = noteText(zh, 2);
    EXPECT_TRUE(note.startsWith(QString::fromUtf16(u"使用用户字库时:\n\n  英文")));
    // The note comes back with its [b] markup removed.
    EXPECT_FALSE(note.contains(QStringLiteral("[b]")));
    EXPECT_EQ(noteText(builtinEnglish(), 0), "English each section most may input 18 characters");
    EXPECT_EQ(ledTypeCaption(QStringLiteral("LedType"), 7), "LedType\n(7Led)");
    // The caption's second line is replaced, not appended to, so the caption can be renewed on
    // each type change; an empty caption still gets that line.
    EXPECT_EQ(ledTypeCaption(QStringLiteral("LedType\n(7Led)"), 16), "LedType\n(16Led)");
    EXPECT_EQ(ledTypeCaption(QString(), 11), "\n(11Led)");
}

} // namespace
