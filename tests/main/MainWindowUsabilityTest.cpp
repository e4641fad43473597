// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as a desktop user meets it: where the first key goes, the save
// question's keys, the standard shortcuts, the title, and projects dropped on the window.

#include "support/DialogFixture.h"

#include "document/ProjectFile.h"
#include "main/DialogTexts.h"
#include "rows/InputChrWnd.h"
#include "support/FileTraps.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QImageReader>

#include <QAccessible>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

namespace tessivo::test {
namespace {

// Tests of the main window as the keyboard, the title bar and drag and drop reach it.
class MainWindowUsability : public DialogFixture {
protected:
    /// A key as the window system delivers it to whatever has the focus.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
    {
        // Keys go to the widget with the focus, or to the dialog when none has it, as the window
        // system routes them.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get();
        QTest::keyClick(target, Qt::Key(key), modifiers);
        (void)text;
    }
    // Qt replaces "[*]" in a title with "*" while the window is modified and removes it otherwise;
    // this does the same for comparison.
    QString shownTitle() const
    {
        QString title = dialog->windowTitle();
        return title.replace(QStringLiteral("[*]"), dialog->isWindowModified() ? QStringLiteral("*") : QString());
    }
};

TEST_F(MainWindowUsability, TheFirstKeyTypedLandsInRowOne)
{
    // Activating the window gives the focus out, which must land in row 1.
    QApplication::setActiveWindow(dialog.get());
    EXPECT_EQ(QApplication::focusWidget(), rowWindow(0));
    typeInto(QApplication::focusWidget(), QStringLiteral("Hi"));
    EXPECT_EQ(rowWindow(0)->rowText(), "Hi");
    // Enter in the row stays there: the window does not close.
    QTest::keyClick(rowWindow(0), Qt::Key_Return);
    // Enter must not reach the dialog's default button, so the window stays open and no question
    // appears.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainWindowUsability, OpenSaveAndExitHaveTheirStandardKeysEvenInARow)
{
    type(0, QStringLiteral("ab"));
    rowWindow(0)->setFocus();
    QApplication::setActiveWindow(dialog.get());
    filePath.clear();
    // Ctrl+S reaches the save action even with the focus in a row, so one save file request is
    // recorded and the row is unchanged.
    QTest::keyClick(rowWindow(0), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(fileRequests.back().save);
    EXPECT_EQ(rowWindow(0)->rowText(), "ab") << "Ctrl+S types no symbol";

    // Cancel to the save question must stop both Open and Exit.
    answer = mb::kIdCancel;
    QTest::keyClick(rowWindow(0), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(messages.constLast(), "Do you want to save the data(Y/N)?");
    QTest::keyClick(rowWindow(0), Qt::Key_Q, Qt::ControlModifier);
    // Each shortcut asked once, so two questions were shown in all.
    EXPECT_EQ(messages.size(), 2);
    EXPECT_TRUE(dialog->isVisible()) << "Cancel keeps the window";
    EXPECT_EQ(rowWindow(0)->rowText(), "ab");

    // Every other Ctrl+letter still types its symbol.
    const int before = document.row(0).n();
    QTest::keyClick(rowWindow(0), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(document.row(0).n(), before + 1);
}

TEST_F(MainWindowUsability, TheTitleNamesTheProjectAndItsUnsavedChanges)
{
    // Unnamed and unchanged: the placeholder vanishes and leaves only the trailing space.
    EXPECT_EQ(shownTitle(), "USB DATA DOWNLOAD SYSTEM ");
    type(0, QStringLiteral("x"));
    EXPECT_EQ(shownTitle(), "USB DATA DOWNLOAD SYSTEM *");
    filePath = path("hello.LDAT");
    ASSERT_EQ(dialog->OnSave(), CTessivoDlg::SaveOutcome::Saved);
    // Once named, the project comes first, with the modified mark right after its name.
    EXPECT_EQ(shownTitle(), QString::fromUtf16(u"hello.LDAT \u2014 USB DATA DOWNLOAD SYSTEM"));
    type(0, QStringLiteral("y"));
    EXPECT_EQ(shownTitle(), QString::fromUtf16(u"hello.LDAT* \u2014 USB DATA DOWNLOAD SYSTEM"));
}

TEST_F(MainWindowUsability, AProjectDroppedOnTheWindowOpensAfterTheQuestion)
{
    type(0, QStringLiteral("saved"));
    // Saving and then typing again leaves unsaved changes, so a drop must ask before it opens.
    filePath = path("drop.LDAT");
    ASSERT_EQ(dialog->OnSave(), CTessivoDlg::SaveOutcome::Saved);
    type(0, QStringLiteral("X"));
    // A drop follows only an accepted drag enter, as in a real drag; a refused enter returns
    // false.
    const auto drop = [this](const QString &file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &dropped);
        QApplication::processEvents();
        return true;
    };
    // A picture is refused already at drag enter on the window.
    EXPECT_FALSE(drop(path("picture.png"))) << "only projects are taken";
    answer = mb::kIdCancel;
    ASSERT_TRUE(drop(path("drop.LDAT")));
    EXPECT_EQ(messages.constLast(), "Do you want to save the data(Y/N)?");
    EXPECT_EQ(rowWindow(0)->rowText(), "savedX") << "Cancel keeps the rows";
    // No throws the changes away and opens the dropped project, which is then unmodified.
    answer = mb::kIdNo;
    ASSERT_TRUE(drop(path("drop.LDAT")));
    EXPECT_EQ(rowWindow(0)->rowText(), "saved");
    EXPECT_FALSE(document.modified());
}

TEST_F(MainWindowUsability, TheOpenButtonOffersTheRecentProjectsAndTheDialogsTheLastFolder)
{
    QMenu menu;
    // With no recent project, the menu holds one entry, shown disabled.
    dialog->fillRecentMenu(menu);
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_FALSE(menu.actions().first()->isEnabled());

    // With no folder used yet, the dialogs start in the documents folder or at home,
    // never where the program happened to be started.
    filePath.clear();
    dialog->OnOpen();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The first dialog starts in the documents folder if it exists, else at home.
    EXPECT_EQ(fileRequests.back().folder, QFileInfo(documents).isDir() ? documents : QDir::homePath());
    EXPECT_NE(fileRequests.back().folder, QDir::currentPath());

    type(0, QStringLiteral("one"));
    filePath = path("one.LDAT");
    ASSERT_EQ(dialog->OnSave(), CTessivoDlg::SaveOutcome::Saved);
    type(0, QStringLiteral("2"));
    filePath = path("two.LDAT");
    ASSERT_EQ(dialog->OnSave(), CTessivoDlg::SaveOutcome::Saved);
    // Each file dialog starts in the folder of the last save.
    EXPECT_EQ(fileRequests.back().folder, dir.path()) << "the second dialog starts where the first saved";
    // Filling the menu again lists both projects, newest first.
    dialog->fillRecentMenu(menu);
    ASSERT_EQ(menu.actions().size(), 2);
    // The file name with its folder, so two of one name tell apart; the path in full
    // as the tool tip.
    EXPECT_EQ(menu.actions()[0]->text(), "&1 " + recentProjectText(path("two.LDAT"), QDir::homePath()));
    // The entry carries a mnemonic number, the file name and then its folder in parentheses.
    EXPECT_TRUE(menu.actions()[0]->text().startsWith("&1 two.LDAT (")) << menu.actions()[0]->text().toStdString();
    EXPECT_EQ(menu.actions()[1]->toolTip(), QFileInfo(path("one.LDAT")).absoluteFilePath());
    // Choosing an entry opens that project and moves it to the front of the recent list.
    menu.actions()[1]->trigger();
    QApplication::processEvents();
    EXPECT_EQ(rowWindow(0)->rowText(), "one");
    EXPECT_EQ(settings.RecentProjects.first(), QFileInfo(path("one.LDAT")).absoluteFilePath());
}

TEST_F(MainWindowUsability, CtrlSSavesANamedProjectInPlaceAndCtrlShiftSAlwaysAsks)
{
    // Events are processed after each key, so work the key queued is done before the checks.
    const auto press = [this](QKeyCombination keys) {
        QTest::keyClick(rowWindow(0), keys.key(), keys.keyboardModifiers());
        QApplication::processEvents();
    };
    type(0, QStringLiteral("new"));
    // A message without a name asks for one.
    filePath = path("keys.LDAT");
    press(Qt::CTRL | Qt::Key_S);
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(fileRequests.back().save);
    // An unnamed message asks for a name, then writes its 3 characters.
    EXPECT_EQ(ReadProject(path("keys.LDAT"))->count(0), 3);
    // Named, it is written in place: no dialog, no question.
    type(0, QStringLiteral("er"));
    EXPECT_TRUE(document.modified());
    // A named project is written in place, with no file dialog and no question.
    press(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(ReadProject(path("keys.LDAT"))->count(0), 5);
    // Save As always asks, and so does the Save button.
    filePath = path("copy.LDAT");
    // Save As asks even for a named project and takes the chosen path as the project's.
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    EXPECT_EQ(fileRequests.size(), 2u);
    EXPECT_EQ(document.projectPath(), path("copy.LDAT"));
    control<QPushButton>(dlg::kSave)->click();
    EXPECT_EQ(fileRequests.size(), 3u);
    // A file that cannot be written says so, and the message stays to be saved.
    type(0, QStringLiteral("!"));
    // A path in a missing folder makes the write fail; the error is shown and the changes stay
    // unsaved.
    document.setProjectPath(path("no-such-folder/x.LDAT"));
    press(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(messages, QStringList{"Write file error!"});
    EXPECT_TRUE(document.modified());
}

TEST_F(MainWindowUsability, ScreenReadersHearWhatEachListIsForAndTheGaugesValue)
{
    QAccessibleInterface *opening = QAccessible::queryAccessibleInterface(control<QComboBox>(dlg::kOpeningList));
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->role(), QAccessible::ComboBox);
    // Rows are counted from 1 in the spoken names.
    EXPECT_EQ(opening->text(QAccessible::Name), "Row 1 opening effect");
    EXPECT_EQ(opening->text(QAccessible::Value), control<QComboBox>(dlg::kOpeningList)->currentText());
    // Closing lists have consecutive ids, so kClosingList + 2 is row 3's.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control<QComboBox>(dlg::kClosingList + 2))->text(QAccessible::Name),
              "Row 3 closing effect");

    type(0, QStringLiteral("Hello"));
    // Calling showCapacity directly brings the label up to date without waiting for the event
    // loop.
    dialog->showCapacity();
    QAccessibleInterface *gauge = QAccessible::queryAccessibleInterface(control<QLabel>(dlg::kCapacity));
    ASSERT_TRUE(gauge);
    EXPECT_EQ(gauge->text(QAccessible::Name), "Display memory used");
    EXPECT_TRUE(gauge->text(QAccessible::Value).endsWith(" / 2,047 bytes")) << gauge->text(QAccessible::Value).toStdString();
    // The spoken value is exactly the label's text.
    EXPECT_EQ(gauge->text(QAccessible::Value), control<QLabel>(dlg::kCapacity)->text());
}

TEST_F(MainWindowUsability, PicturesGoIntoARowFromItsMenuOrADrop)
{
    type(0, QStringLiteral("ab"));
    // 300 columns are wider than the row's room, so the insert has to cut.
    QImage picture(300, 16, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(path("logo.png")));
    // From the row's menu: the file dialog, then the picture, cut to the row's room.
    filePath = path("logo.png");
    // Ok answers the message that reports the cut.
    answer = mb::kIdOk;
    rowWindow(0)->OnCommand(rowcmd::kInsertPicture);
    ASSERT_FALSE(fileRequests.empty());
    EXPECT_FALSE(fileRequests.back().filter.isEmpty());
    // The cut picture fills the row exactly to its width.
    EXPECT_EQ(document.row(0).usedWidth(), document.row(0).rowWidth());
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.constLast().startsWith("The picture was cut to the row's room: ")) << messages.constLast().toStdString();
    EXPECT_TRUE(document.modified());

    // Dropped on row 2: a small picture fits whole.
    QImage small(12, 16, QImage::Format_RGB32);
    small.fill(Qt::black);
    ASSERT_TRUE(small.save(path("small.png")));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("small.png"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rowWindow(1), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rowWindow(1), &dropped);
    // Row 2 was empty, so the 12 columns of the small picture are all it uses.
    EXPECT_EQ(document.row(1).usedWidth(), 12);

    // A project is no picture: the row lets it go on to the window, which asks first.
    QMimeData project;
    project.setUrls({QUrl::fromLocalFile(path("x.LDAT"))});
    QDragEnterEvent projectEnter(QPoint(5, 5), Qt::CopyAction, &project, Qt::LeftButton, Qt::NoModifier);
    // The row passes a project on to the window, which asks before opening; Cancel keeps
    // everything.
    QApplication::sendEvent(rowWindow(1), &projectEnter);
    QDropEvent projectDrop(QPointF(5, 5), Qt::CopyAction, &project, Qt::LeftButton, Qt::NoModifier);
    answer = mb::kIdCancel;
    QApplication::sendEvent(rowWindow(1), &projectDrop);
    QApplication::processEvents();
    EXPECT_EQ(document.row(1).usedWidth(), 12);
    EXPECT_EQ(messages.constLast(), "Do you want to save the data(Y/N)?");
    // A picture of another height: scaled (Yes) or cut (No), as the user answers.
    QImage tall(8, 32, QImage::Format_RGB32);
    tall.fill(Qt::black);
    ASSERT_TRUE(tall.save(path("tall.png")));
    type(2, QStringLiteral("x"));
    const int before = document.row(2).usedWidth();
    answer = mb::kIdYes;
    EXPECT_EQ(dialog->OnInsertPicture(2, path("tall.png")), 4) << "32 high to 16: 8 wide to 4";
    EXPECT_TRUE(messages.constLast().startsWith("The picture is 32 pixels high, the row 16 LEDs: scale it down"))
        << messages.constLast().toStdString();
    answer = mb::kIdNo;
    EXPECT_EQ(dialog->OnInsertPicture(2, path("tall.png")), 8) << "cut: its full width";
    // A lower picture, not scaled, keeps its size at the top of the row, as asked.
    QImage low(3, 4, QImage::Format_RGB32);
    low.fill(Qt::black);
    ASSERT_TRUE(low.save(path("low.png")));
    const int at = document.row(2).usedWidth();
    EXPECT_EQ(dialog->OnInsertPicture(2, path("low.png")), 3);
    EXPECT_TRUE(messages.constLast().contains("keep its size at the top of the row")) << messages.constLast().toStdString();
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(document.row(2).rowImage().pixel(at + 1, y), y < 4) << y;
    answer = mb::kIdCancel;
    // Cancel inserts nothing, so the row grew only by the 4 + 8 + 3 columns of the three earlier
    // inserts.
    EXPECT_EQ(dialog->OnInsertPicture(2, path("tall.png")), -1);
    EXPECT_EQ(document.row(2).usedWidth(), before + 4 + 8 + 3);
    // And a file that is no picture is told as such.
    ASSERT_TRUE(test::writeBytes(path("bad.png"), "garbage"));
    // Unreadable data is reported as no picture and nothing is inserted.
    EXPECT_EQ(dialog->OnInsertPicture(2, path("bad.png")), -1);
    EXPECT_EQ(messages.constLast(), "This file is no picture Tessivo can read.");
}

TEST_F(MainWindowUsability, TheSimulationsMenuSavesTheAnimation)
{
    filePath = path("fan.gif");
    // With no character in any row there is nothing to animate, so no file is written.
    EXPECT_FALSE(dialog->OnSaveAnimation()) << "no row holds a character";
    EXPECT_TRUE(messages.constLast().startsWith("The animation cannot be written")) << messages.constLast().toStdString();
    type(0, QStringLiteral("Go"));
    EXPECT_TRUE(dialog->OnSaveAnimation());
    EXPECT_EQ(fileRequests.back().filter, "GIF (*.gif)");
    QImageReader reader(path("fan.gif"));
    // An animation has more than one frame.
    EXPECT_GT(reader.imageCount(), 1);
}

} // namespace
} // namespace tessivo::test
