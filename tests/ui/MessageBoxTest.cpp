// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tessivo;

namespace {

// Finds a button by the object name "id" plus its number, as the constructor names them: 1048 is
// the first button, 1049 the middle one and 3 the third; it returns null if the box has no such
// child.
QPushButton *button(CMessageBox &box, int id)
{
    return box.findChild<QPushButton *>(QStringLiteral("id%1").arg(id));
}

// Runs the box and acts on it once it is up.
int runWith(CMessageBox &box, const std::function<void()> &act)
{
    // The zero-delay timer fires only after exec() has started its event loop, so the action runs
    // on the shown, modal box and the answer it causes becomes exec()'s return value.
    QTimer::singleShot(0, &box, act);
    return box.exec();
}

} // namespace

// An OK box whose text is under 16 characters loses a third of its width. Its middle button moves
// left by half of that third, so it stays centred: a 300-pixel box becomes 200 and the button
// moves 50 to the left.
TEST(MessageBox, ShortReportsAreNarrowedWithOneCentredButton)
{
    // The wide box keeps the default style, an OK box with the information icon, so only the
    // length of its text differs from the narrow one.
    CMessageBox wide, narrow, sixteen;
    wide.setText("Open file error! and more");
    wide.prepare();
    const int fullWidth = wide.width();
    const int middleX = button(wide, 1049)->x();

    narrow.setText("IC ROM Over");
    // 0x10 is kOk with kIconStop.
    narrow.setStyle(0x10);
    narrow.prepare();
    EXPECT_EQ(narrow.width(), fullWidth * 2 / 3);
    EXPECT_EQ(button(narrow, 1049)->x(), middleX - fullWidth / 3 / 2);
    EXPECT_TRUE(button(narrow, 1048)->isHidden());
    EXPECT_TRUE(button(narrow, 3)->isHidden());
    EXPECT_FALSE(button(narrow, 1049)->isHidden());
    EXPECT_EQ(button(narrow, 1049)->text(), "OK");
    EXPECT_EQ(narrow.windowTitle(), "Tessivo");

    // This is the boundary: 16 characters is not below kNarrowBelow, so the box keeps its full
    // width, while 15 characters is narrowed.
    sixteen.setText(QString(16, u'x'));
    sixteen.prepare();
    EXPECT_EQ(sixteen.width(), fullWidth);
    CMessageBox fifteen;
    fifteen.setText(QString(15, u'x'));
    fifteen.prepare();
    EXPECT_EQ(fifteen.width(), fullWidth * 2 / 3);
}

TEST(MessageBox, QuestionHasThreeLabelledButtons)
{
    CMessageBox box;
    box.setText("Do you want to save the data(Y/N)?");
    // 0x23 is kYesNoCancel with kIconQuestion; prepare() then relabels all three buttons and shows
    // the first and third.
    box.setStyle(0x23);
    box.prepare();
    EXPECT_EQ(button(box, 1048)->text(), "&Yes");
    EXPECT_EQ(button(box, 1049)->text(), "&No");
    EXPECT_EQ(button(box, 3)->text(), "&Cancel");
    EXPECT_FALSE(button(box, 1048)->isHidden());
    EXPECT_FALSE(button(box, 3)->isHidden());
    // The icon label gets the style's standard question pixmap.
    EXPECT_FALSE(box.findChild<QLabel *>("id1050")->pixmap().isNull());
}

// The answers are the values from the mb namespace: 1 for OK, 2 for Cancel, 6 for Yes and 7 for
// No.
TEST(MessageBox, AnswersOfTheButtonsKeysAndCloseBox)
{
    // Each case builds a fresh box, because done() ends the exec of the one before.
    const auto answer = [](unsigned style, const std::function<void(CMessageBox &)> &act) {
        CMessageBox box;
        box.setText("question?");
        box.setStyle(style);
        return runWith(box, [&] { act(box); });
    };
    EXPECT_EQ(answer(0x23, [](CMessageBox &b) { button(b, 1048)->click(); }), 6);
    EXPECT_EQ(answer(0x23, [](CMessageBox &b) { button(b, 1049)->click(); }), 7);
    EXPECT_EQ(answer(0x23, [](CMessageBox &b) { button(b, 3)->click(); }), 2);
    EXPECT_EQ(answer(0x23, [](CMessageBox &b) { QTest::keyClick(&b, Qt::Key_Escape); }), 2);
    EXPECT_EQ(answer(0x23, [](CMessageBox &b) { b.close(); }), 2);
    // Enter keeps the work; the plain keys the text asks for answer it.
    EXPECT_EQ(answer(0x23, [](CMessageBox &b) { QTest::keyClick(&b, Qt::Key_Return); }), 6);
    // Y matches the mnemonic of the default "&Yes" label.
    EXPECT_EQ(answer(0x23, [](CMessageBox &b) { QTest::keyClick(&b, Qt::Key_Y); }), 6);
    EXPECT_EQ(answer(0x23, [](CMessageBox &b) { QTest::keyClick(&b, Qt::Key_N); }), 7);
    EXPECT_EQ(answer(0x23, [](CMessageBox &b) { QTest::keyClick(&b, Qt::Key_C); }), 2);
    EXPECT_EQ(answer(0x23,
                     [](CMessageBox &b) {
                         // With Ctrl held the mnemonic search is skipped, so N passes on to
                         // QDialog and changes nothing.
                         QTest::keyClick(&b, Qt::Key_N, Qt::ControlModifier);
                         QTest::keyClick(&b, Qt::Key_Escape);
                     }),
              2)
        << "Ctrl+N is no answer; the box then closes with Escape";
    EXPECT_EQ(answer(0x10, [](CMessageBox &b) { button(b, 1049)->click(); }), 1);
    EXPECT_EQ(answer(0x10, [](CMessageBox &b) { QTest::keyClick(&b, Qt::Key_Escape); }), 2);
    EXPECT_EQ(answer(0x10, [](CMessageBox &b) { b.close(); }), 1);
}

TEST(MessageBox, AQuestionsOwnAnswersAreItsButtonsAndItsMnemonicsItsKeys)
{
    const auto answer = [](const std::function<void(CMessageBox &)> &act) {
        CMessageBox box;
        // This text is 16 characters or more and is a question, so the box would not be narrowed
        // either way.
        box.setText("The picture is 32 pixels high, the row 16 LEDs: scale it down to them, or cut off what lies below?");
        box.setStyle(0x23);
        box.setAnswers("&Scale", "Cu&t");
        return runWith(box, [&] { act(box); });
    };
    // This box is only prepared, never run, to check the button labels that setAnswers gives.
    CMessageBox box;
    box.setStyle(0x23);
    box.setAnswers("&Scale", "Cu&t");
    box.prepare();
    EXPECT_EQ(button(box, 1048)->text(), "&Scale");
    EXPECT_EQ(button(box, 1049)->text(), "Cu&t");
    // S comes from "&Scale" and T from "Cu&t"; C still cancels through the unchanged "&Cancel".
    EXPECT_EQ(answer([](CMessageBox &b) { QTest::keyClick(&b, Qt::Key_S); }), 6);
    EXPECT_EQ(answer([](CMessageBox &b) { QTest::keyClick(&b, Qt::Key_T); }), 7);
    EXPECT_EQ(answer([](CMessageBox &b) { QTest::keyClick(&b, Qt::Key_C); }), 2);
    EXPECT_EQ(answer([](CMessageBox &b) {
                  // Neither Y nor N is a mnemonic here, so both pass on to QDialog; Return then
                  // presses the default first button.
                  QTest::keyClick(&b, Qt::Key_Y);  // not this question's answer
                  QTest::keyClick(&b, Qt::Key_N);
                  QTest::keyClick(&b, Qt::Key_Return);
              }),
              6);
}

// While a handler is set, no box opens: each helper hands it the formatted text and the style, and
// returns the handler's answer.
TEST(MessageBox, HelpersFormatAndCanBeAnsweredByTests)
{
    QStringList shown;
    std::vector<unsigned> styles;
    setMessageBoxHandler([&](const QString &text, unsigned style) {
        shown << text;
        styles.push_back(style);
        return 1;
    });
    // ShowError fills %s with its argument and passes kOk with kIconStop, which is 0x10.
    EXPECT_EQ(ShowError("Load %s file error!", "LIB/x"), 1);
    // Leading spaces survive formatting; ShowWarning's style is kOk with kIconExclamation, which
    // is 0x30.
    ShowWarning("%s", "   No - data!");
    EXPECT_EQ(ShowMessage("Do you want to save the data(Y/N)?", nullptr, 0x23), 1);
    // An empty function turns the handler off again, so later tests open real boxes.
    setMessageBoxHandler({});
    EXPECT_EQ(shown, QStringList({"Load LIB/x file error!", "   No - data!",
                                  "Do you want to save the data(Y/N)?"}));
    EXPECT_EQ(styles, (std::vector<unsigned>{0x10, 0x30, 0x23}));
}

TEST(MessageBox, EnableControlsTouchesOnlyTheNamedControls)
{
    QWidget parent;
    auto *a = new QPushButton(&parent);
    a->setObjectName("id3001");
    auto *b = new QPushButton(&parent);
    b->setObjectName("id4001");
    auto *other = new QPushButton(&parent);
    other->setObjectName("id9999");
    // 4101, 5001, 1 and 2 name no child of this parent; they are skipped.
    const int ids[6] = {3001, 4001, 4101, 5001, 1, 2};
    EnableControls(&parent, ids, false);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(other->isEnabled());
    EnableControls(&parent, ids, true);
    EXPECT_TRUE(a->isEnabled());
    // A null parent returns before any lookup.
    EnableControls(nullptr, ids, true);
}

// Each message is laid out, shown and grabbed, to check that nothing is cut off.
TEST(MessageBox, Look)
{
    for (const auto &[name, text, style] :
         {std::tuple{"error", "IC ROM Over", 0x10u}, std::tuple{"question", "Do you want to save the data(Y/N)?", 0x23u},
          std::tuple{"write-error", "Write file error!", 0x10u}, std::tuple{"open-error", "Open file error!", 0x10u},
          std::tuple{"settings-write-error", "Write settings file error!", 0x10u},
          std::tuple{"settings-unreadable", "Settings file cannot be read, settings not saved!", 0x10u},
          std::tuple{"send-stopped", "Send was stopped: the display now holds an incomplete message.", 0x30u},
          std::tuple{"stop-sending", "Stop sending and leave? The display would keep an incomplete message.", 0x23u},
          std::tuple{"picture-lower", "The picture is 4 pixels high, the row 16 LEDs: scale it up to them, or keep its "
                                      "size at the top of the row (Cut)?", 0x23u}}) {
        CMessageBox box;
        box.setText(text);
        box.setStyle(style);
        // Only the picture question gets its own answers, as the program asks it.
        if (QByteArrayView(name).startsWith("picture"))
            box.setAnswers("&Scale", "Cu&t");
        box.prepare();
        // The box is shown so that grab() renders its final geometry.
        box.show();
        const QImage picture = box.grab().toImage();
        EXPECT_FALSE(picture.isNull());
        // No text is cut: the label is as tall as its lines, and the buttons below it.
        const auto *label = box.findChild<QLabel *>("id1051");
        ASSERT_TRUE(label);
        // prepare() must have made the label at least as tall as its wrapped text needs for its
        // width.
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name;
        for (const auto *button : box.findChildren<QPushButton *>()) {
            if (button->isVisible()) {
                // Every visible button must lie below the bottom of the label.
                EXPECT_GE(button->y(), label->geometry().bottom()) << name;
            }
        }
        // A screenshot is saved only when TESSIVO_SCREENSHOTS names a directory.
        if (const QByteArray out = qgetenv("TESSIVO_SCREENSHOTS"); !out.isEmpty())
            picture.save(QString::fromLocal8Bit(out) + "/message-" + name + ".png");
    }
}
