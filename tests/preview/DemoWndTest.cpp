// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The simulation window in the main window: where it sits, Start and Stop, the frame it
// shows, the LED colour, and rows rebuilt while it plays.

#include "support/DialogFixture.h"

#include "preview/DemoWnd.h"
#include "preview/FanPicture.h"

#include <QPainter>

namespace tessivo::test {
namespace {

class DemoWndTest : public DialogFixture {
protected:
    // Returns the dialog's simulation window. The first test checks that it exists; the other
    // tests dereference it without checking.
    CDemoWnd *demo() { return dialog->demoWindow(); }
    /// The picture a frame starts from.
    static QImage bare() { return transparentWhite(pictures::fanFrontView(sim::kFrameSize)); }
    /// The frame the geometry gives for the demo's current state.
    QImage expectedFrame(uint32_t ledColor)
    {
        // Builds the reference frame without the window's own drawing code. It starts from the
        // bare picture and sets the LED colour on each pixel that ForEachDot yields, but only
        // while the simulation has a current row.
        QImage frame = bare();
        const Simulation &s = demo()->simulation();
        if (s.current()) {
            // The LED value keeps red in its low byte, green in the next byte and blue in the
            // third. So 0x000000FF gives qRgb(255, 0, 0), and 0x0000FFFF gives qRgb(255, 255, 0),
            // which is the yellow the colour test searches for.
            const QRgb colour = qRgb(int(ledColor & 0xFF), int((ledColor >> 8) & 0xFF), int((ledColor >> 16) & 0xFF));
            // The 192 x 192 passed here matches the content square that the placement test checks.
            ForEachDot(s.state(), *s.current(), 192, 192, [&](int x, int y) { frame.setPixel(x, y, colour); });
        }
        return frame;
    }
    // Counts the pixels that differ from the bare picture. A frame with no dots gives 0, so a
    // positive count proves that dots were drawn.
    int litPixels(const QImage &frame)
    {
        const QImage picture = bare();
        int n = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                n += frame.pixel(x, y) != picture.pixel(x, y);
        return n;
    }
};

// A 192-pixel content square inside a one-pixel border on each side gives the 194 x 194 outer
// size. The window takes the position of control 1006.
TEST_F(DemoWndTest, SitsOnItsPlaceWithABorderAroundA192PixelSquare)
{
    CDemoWnd *window = demo();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->objectName(), "id107");
    EXPECT_EQ(window->accessibleName(), "Simulation");
    EXPECT_EQ(window->contentsRect().size(), QSize(192, 192));
    EXPECT_EQ(window->size(), QSize(194, 194));
    EXPECT_EQ(window->pos(), control<QWidget>(1006)->pos());
    EXPECT_TRUE(window->isVisible());
}

// OnStart with every row empty only reports the problem. Control 1011 (Stop) is enabled exactly
// while the demo plays.
TEST_F(DemoWndTest, StartWithoutTextSaysSoAndStopIsOnlyForPlaying)
{
    dialog->OnStart();
    EXPECT_EQ(messages, QStringList{"   No - data!"});
    EXPECT_EQ(styles.back(), mb::kOk | mb::kIconExclamation);
    EXPECT_FALSE(demo()->playing());
    EXPECT_FALSE(control<QWidget>(1011)->isEnabled());

    type(0, QStringLiteral("Hi"));
    QTest::mouseClick(control<QWidget>(1010), Qt::LeftButton);
    EXPECT_TRUE(demo()->playing());
    EXPECT_TRUE(control<QWidget>(1011)->isEnabled());
    QTest::mouseClick(control<QWidget>(1011), Qt::LeftButton);
    EXPECT_FALSE(demo()->playing());
    EXPECT_FALSE(control<QWidget>(1011)->isEnabled());
    // Once stopped, composeFrame has no current row to draw, so it returns the picture unchanged.
    EXPECT_EQ(demo()->composeFrame(), bare());  // the next paint shows the bare picture
}

TEST_F(DemoWndTest, AFrameIsThePictureWithTheDotsTheGeometryGives)
{
    type(0, QStringLiteral("AB"));
    document.setEffects(0, {6, 0, 6});  // all at once: the whole row from the first frame
    dialog->OnStart();
    // The frame is compared on three ticks in a row. Each must match the geometry, and each must
    // light more than 100 pixels.
    for (int tick = 0; tick < 3; ++tick) {
        const QImage frame = demo()->composeFrame();
        EXPECT_EQ(frame, expectedFrame(0x000000FF)) << tick;
        EXPECT_GT(litPixels(frame), 100);
        demo()->Tick();
    }
}

TEST_F(DemoWndTest, ANewLedColourShowsInTheNextFrame)
{
    type(0, QStringLiteral("W"));
    document.setEffects(0, {6, 0, 6});
    dialog->OnStart();
    // No Tick happens between the colour command and composeFrame. The new colour must therefore
    // come from the command itself.
    dialog->OnCommand(dlg::kYellow);
    EXPECT_EQ(demo()->composeFrame(), expectedFrame(0x0000FFFF));
    bool yellow = false;
    const QImage frame = demo()->composeFrame();
    // This scan stops at the first pure-yellow pixel. It confirms the byte order that
    // expectedFrame assumes, independently of that helper.
    for (int y = 0; y < 192 && !yellow; ++y)
        for (int x = 0; x < 192 && !yellow; ++x)
            yellow = frame.pixel(x, y) == qRgb(255, 255, 0);
    EXPECT_TRUE(yellow);
}

TEST_F(DemoWndTest, RowsRebuiltWhilePlayingNeverReachThePlayList)
{
    type(0, QStringLiteral("ABC"));
    type(1, QStringLiteral("DE"));
    dialog->OnStart();
    // Start takes a copy of the rows. The first entry's image is kept here and compared after the
    // document has changed under the running demo.
    const MonoImage first = demo()->simulation().playList()[0].rowImage;
    for (int tick = 0; tick < 30; ++tick)
        demo()->Tick();
    // Another LED type, Clear, a row typed over: the simulation plays what it took.
    document.ChangeLedType(ledtype::k7, true);
    demo()->Tick();
    // Sets mb::kIdNo as the fixture's reply to any question box raised by the steps below.
    answer = mb::kIdNo;
    type(0, QStringLiteral("xyz"));
    dialog->OnClear();
    for (int tick = 0; tick < 200; ++tick) {
        demo()->Tick();
        // composeFrame runs on every tick, so drawing from the play list is exercised while the
        // document's rows differ from it.
        demo()->composeFrame();
    }
    EXPECT_TRUE(demo()->playing());
    // Two entries remain, one for each row typed before Start, even though Clear and the retyping
    // came afterwards.
    EXPECT_EQ(demo()->simulation().playList().size(), 2u);
    EXPECT_EQ(demo()->simulation().playList()[0].rowImage, first);
    // A second Start takes the rows as they are now.
    type(0, QStringLiteral("q"));
    // The second Start rebuilds the play list from the document. Only row 0 holds text now, so
    // there is one entry, and its LED count of 7 comes from the switch to ledtype::k7.
    dialog->OnStart();
    EXPECT_EQ(demo()->simulation().playList().size(), 1u);
    EXPECT_EQ(demo()->simulation().current()->ledCount, 7);
}

TEST_F(DemoWndTest, PicturesOfEveryEffect)
{
    // Each screenshot is saved as a PNG only when TESSIVO_SCREENSHOTS is set. Otherwise the test
    // only checks the size of each grab.
    const QByteArray out = qgetenv("TESSIVO_SCREENSHOTS");
    type(0, QStringLiteral("Tessivo"));
    const auto shoot = [&](const QString &name) {
        const QImage frame = demo()->grab().toImage();
        // The grab is measured in device pixels, so the expected 194 x 194 is scaled by the
        // frame's devicePixelRatio.
        EXPECT_EQ(frame.size(), QSize(194, 194) * frame.devicePixelRatio());
        if (!out.isEmpty())
            frame.save(QString::fromLocal8Bit(out) + "/demo-" + name + ".png");
    };
    document.setUseMiddle(true);
    // Seven passes each run an open effect 0 to 6. The middle effect open % 4 cycles through 0 to
    // 3, and the close effect matches the open one.
    for (int open = 0; open < 7; ++open) {
        document.setEffects(0, {open, open % 4, open});
        dialog->OnStart();
        for (int tick = 0; tick < 6; ++tick)
            demo()->Tick();
        shoot(QStringLiteral("open%1").arg(open));
        // Ticks until the state reaches phase 1. The cap of 60 ticks ends the loop if that phase
        // never comes, and the screenshot is then taken wherever the demo is.
        for (int tick = 0; tick < 60 && demo()->simulation().state().phase != 1; ++tick)
            demo()->Tick();
        for (int tick = 0; tick < 15; ++tick)
            demo()->Tick();
        shoot(QStringLiteral("middle%1").arg(open % 4));
        // Likewise waits for phase 2 with a cap of 200 ticks, then adds 4 more ticks before the
        // close shot.
        for (int tick = 0; tick < 200 && demo()->simulation().state().phase != 2; ++tick)
            demo()->Tick();
        for (int tick = 0; tick < 4; ++tick)
            demo()->Tick();
        shoot(QStringLiteral("close%1").arg(open));
    }
    // The loop variable is named type and hides the fixture's type() method, so the call inside
    // must be written DialogFixture::type.
    for (int type = ledtype::k7; type <= ledtype::k16; ++type) {
        document.ChangeLedType(type, true);
        DialogFixture::type(0, QString::fromUtf16(u"LED 中文"));
        document.setEffects(0, {6, 0, 6});
        dialog->OnStart();
        shoot(QStringLiteral("type%1").arg(type));
    }
}

} // namespace
} // namespace tessivo::test
