// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/DeviceImageBuilder.h"
#include "document/DocumentTexts.h"
#include "document/SendCommand.h"
#include "support/TestMessage.h"
#include "support/VirtualStation.h"

#include <gtest/gtest.h>
#include <memory>

using namespace tessivo;
using namespace tessivo::test;

namespace {

// Glyphs whose columns the tests choose: code c gets the columns in `columnsOf[c]`.
std::map<uint16_t, std::vector<uint8_t>> columnsOf;
// Height given to every glyph that chosenGlyph hands out; SetUp puts it back to 7, and tests for
// 11- and 16-LED rows raise it before building their rows.
int glyphHeight = 7;

// Glyph source for the test rows: codes missing from columnsOf yield false, and the unnamed
// LED-type argument is ignored. The width counts columns rather than bytes, so the test comment on
// 36 bytes at height 11 gives 18 columns.
bool chosenGlyph(uint16_t code, int, ChrRecord &record)
{
    auto it = columnsOf.find(code);
    if (it == columnsOf.end())
        return false;
    record.height = glyphHeight;
    record.width = int(it->second.size()) / bytesPerColumn(glyphHeight);
    record.byteCount = uint8_t(it->second.size());
    std::copy(it->second.begin(), it->second.end(), record.columns);
    return true;
}

/// Rows of one type whose characters the tests choose.
struct Rows : TestMessage {
    explicit Rows(int ledType, const LedTypeTable &types = LedTypeTable())
        : TestMessage(ledType, &chosenGlyph, types)
    {
    }
};

// Only the first image.length bytes count, so whatever the buffer holds past the image never
// affects a comparison.
std::vector<uint8_t> bytes(const DeviceImage &image)
{
    return std::vector<uint8_t>(image.buffer.begin(), image.buffer.begin() + image.length);
}

// Adds the ten zero bytes that close every image, as the length test counts them.
std::vector<uint8_t> withEnd(std::vector<uint8_t> start)
{
    start.insert(start.end(), 10, 0);
    return start;
}

// columnsOf and glyphHeight are globals shared by all tests, so SetUp must reset them or one
// test's glyphs would leak into the next.
class DeviceImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        columnsOf.clear();
        glyphHeight = 7;
    }
    DeviceImage image;
};

} // namespace

TEST_F(DeviceImageTest, SevenLedExample)
{
    columnsOf[u'x'] = {0x82, 0x44};
    Rows rows(ledtype::k7);
    rows.type(0, u"x");
    rows.doc.setEffects(0, {2, 0, 5});
    ASSERT_TRUE(BuildDeviceImage(rows.doc, image));
    EXPECT_EQ(bytes(image), withEnd({0x00, 0x01, 0x02, 0x36, 0x81, 0x42}));
    // Six bytes of content plus the ten closing zeros give 16.
    EXPECT_EQ(image.length, 16);
}

TEST_F(DeviceImageTest, ElevenLedColumnsAreShiftedToTheBlade)
{
    glyphHeight = 11;
    columnsOf[u'x'] = {0xFF, 0xE0, 0x80, 0x00};  // all eleven lit; bottom row only
    Rows rows(ledtype::k11);
    rows.type(0, u"x");
    ASSERT_TRUE(BuildDeviceImage(rows.doc, image));
    EXPECT_EQ(bytes(image), withEnd({0x00, 0x01, 0x02, 0x11, 0x07, 0xFF, 0x04, 0x00}));
    // Checks the helper that joins two column bytes of an 11-LED glyph on its own, apart from the
    // whole image.
    EXPECT_EQ(adjust11(0xFF, 0xE0), 0x07FF);
}

TEST_F(DeviceImageTest, SixteenLedHasNoTypeByteAndSendsTheLastCharacterFirst)
{
    glyphHeight = 16;
    columnsOf[u'A'] = {0x01, 0x02, 0x03, 0x04};
    columnsOf[u'B'] = {0x11, 0x12, 0x13, 0x14};
    Rows rows(ledtype::k16);
    rows.type(0, u"AB");
    rows.doc.setEffects(0, {6, 0, 6});
    ASSERT_TRUE(BuildDeviceImage(rows.doc, image));
    // B's four columns come before A's in the expected bytes, which is the reversed character
    // order the test name states.
    EXPECT_EQ(bytes(image), withEnd({0x01, 0x04, 0x77, 0x11, 0x12, 0x13, 0x14, 0x01, 0x02, 0x03, 0x04}));
}

// Row 1 is never typed into and row 3 is disabled, so only rows 0 and 2 appear in the expected
// bytes.
TEST_F(DeviceImageTest, EmptyAndDisabledRowsAreLeftOut)
{
    columnsOf[u'x'] = {0x80};
    Rows rows(ledtype::k7);
    rows.type(0, u"x");
    rows.type(2, u"xx");
    rows.type(3, u"x");
    rows.doc.EnableRow(3, false);  // disabled: never sent, whatever it holds
    ASSERT_TRUE(BuildDeviceImage(rows.doc, image));
    EXPECT_EQ(bytes(image), withEnd({0x00, 0x02, 0x01, 0x11, 0x80, 0x02, 0x11, 0x80, 0x80}));
}

// Ten 18-column characters fill the 180-column table in every row; the expected length 2 + 12 × (2
// + 360) + 10 = 4356 is what the buffer must hold.
TEST_F(DeviceImageTest, LargestImageFitsTheBuffer)
{
    glyphHeight = 11;
    columnsOf[u'x'] = std::vector<uint8_t>(36, 0xFF);  // 18 columns
    Rows rows(ledtype::k11, LedTypeTable(2, 180));
    for (int k = 0; k < MessageDocument::kRows; ++k)
        rows.type(k, std::u16string(10, u'x'));
    ASSERT_TRUE(BuildDeviceImage(rows.doc, image));
    EXPECT_EQ(image.length, 2 + 12 * (2 + 180 * 2) + 10);
}

TEST_F(DeviceImageTest, LengthCountsWhatSendWouldSendClosingZerosIncluded)
{
    columnsOf[u'x'] = {0x82, 0x44};
    Rows rows(ledtype::k7);
    EXPECT_EQ(DeviceImageLength(rows.doc), 0);  // nothing to send takes nothing
    rows.type(0, u"x");
    // Type byte, row count, width, effects, two columns, ten closing zeros.
    EXPECT_EQ(DeviceImageLength(rows.doc), 16);
    rows.type(1, u"xx");
    ASSERT_TRUE(BuildDeviceImage(rows.doc, image));
    // The computed length must agree with what a real build produces, here with two rows enabled.
    EXPECT_EQ(DeviceImageLength(rows.doc), image.length);
    rows.doc.EnableRow(1, false);
    // Disabling row 1 takes its bytes back out, leaving the 16 of row 0 alone.
    EXPECT_EQ(DeviceImageLength(rows.doc), 16);
}

// The limit shown is 2047 bytes; 2050 is 2050 − 2047 = 3 bytes over. The true argument switches
// the texts to Chinese.
TEST(CapacityText, GroupsThousandsAndTurnsPastTheLargestImage)
{
    EXPECT_EQ(capacityText(0), QStringLiteral("0 / 2,047 bytes"));
    EXPECT_EQ(capacityText(1234), QStringLiteral("1,234 / 2,047 bytes"));
    EXPECT_FALSE(overCapacity(2047));  // the display still takes it
    EXPECT_TRUE(overCapacity(2048));   // Send says "IC ROM Over"
    EXPECT_TRUE(capacityToolTip(2050).startsWith(QStringLiteral("3 bytes too many")));
    EXPECT_EQ(capacityText(1234, true), QStringLiteral("1,234 / 2,047 字节"));
    EXPECT_TRUE(capacityToolTip(2050, true).startsWith(QStringLiteral("多出 3 字节")));
}

// An empty document fails before any link is touched, with one error and no reset timer started.
TEST_F(DeviceImageTest, SendWithNothingToSendShowsTheErrorAndStartsNoTimer)
{
    Rows rows(ledtype::k7);
    VirtualStation station;
    EXPECT_FALSE(SendDocument(rows.doc, image, station.link, station.view));
    EXPECT_EQ(station.view.errors, QStringList{"No Data Send!"});
    EXPECT_EQ(station.view.resetStarts, 0);
}

TEST_F(DeviceImageTest, SendWithoutTheReportLibrary)
{
    columnsOf[u'x'] = {0x80};
    Rows rows(ledtype::k7);
    rows.type(0, u"x");
    VirtualStation station;
    // Marks the report library as not loaded, so sending fails at the connection step.
    station.links.bound = false;
    EXPECT_FALSE(SendDocument(rows.doc, image, station.link, station.view));
    EXPECT_EQ(station.view.errors, QStringList{"USB Device Connect Failure!!!"});
    EXPECT_EQ(station.view.resetStarts, 0);
}

TEST_F(DeviceImageTest, SendDeliversTheImageOverEveryLink)
{
    glyphHeight = 11;
    columnsOf[u'A'] = {0xFF, 0xE0, 0x12, 0x34, 0x56, 0x78};
    columnsOf[u'B'] = {0x80, 0x00, 0x00, 0x20};
    Rows rows(ledtype::k11);
    rows.type(0, u"ABBA");
    rows.type(5, u"BAB");
    rows.doc.setEffects(5, {3, 0, 0});
    // The same image must reach the display whichever of the three link kinds the station is
    // attached to.
    for (int which : {0, 1, 2}) {
        VirtualStation station;
        station.display.ledType = 1;
        station.links.attachedTo = which;
        station.link.DetectDevice();
        ASSERT_TRUE(SendDocument(rows.doc, image, station.link, station.view)) << which;
        EXPECT_EQ(station.view.resetStarts, 1);
        // The display is told the full length, even though the check below compares only a prefix.
        EXPECT_EQ(station.display.announcedLength, image.length);
        const std::vector<uint8_t> sent = bytes(image);
        // Only the longest prefix whose length is a multiple of five is compared: a 23-byte image,
        // for example, is checked on its first 20 bytes.
        EXPECT_EQ(station.display.image, std::vector<uint8_t>(sent.begin(), sent.begin() + sent.size() / 5 * 5));
    }
}
