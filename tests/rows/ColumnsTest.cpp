// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rows/Columns.h"

#include "support/SeededRandom.h"

#include <gtest/gtest.h>
#include <limits>

using namespace tessivo;

// ExtractColumns walks the columns from the right edge. Each column is read bottom-up, one bit per
// pixel, with the first bit in the 0x80 position. Each column fills whole bytes, so an 11-pixel
// column takes 2 bytes.
TEST(Columns, ExtractReadsRightToLeftAndBottomUp)
{
    MonoImage image(4, 11);
    image.setPixel(3, 10, true);  // rightmost column, bottom row: bit 7 of byte 0
    image.setPixel(3, 0, true);   // rightmost column, top row: bit 10 -> byte 1 bit 5
    // Pixel x = 0 is column 3 counted from the right, so its bytes start at 3 × 2 = 6. Row 9 is
    // bit 1 counted from the bottom, which gives 0x40 in byte 6.
    image.setPixel(0, 9, true);   // leftmost column (3), second row from bottom
    uint8_t columns[8];
    // Filling with 0xAA makes the bits that extraction leaves alone visible. Byte 1 holds only 3
    // pixels, so its low 5 bits keep 0xAA.
    std::fill(std::begin(columns), std::end(columns), 0xAA);
    ExtractColumns(image, {0, 0, 4, 11}, columns, 8);
    EXPECT_EQ(columns[0], 0x80);
    EXPECT_EQ(columns[1] & 0xE0, 0x20);
    EXPECT_EQ(columns[1] & 0x1F, 0xAA & 0x1F) << "bits no pixel covers keep their value";
    EXPECT_EQ(columns[6], 0x40);
}

// A 10 x 16 lit image needs 10 × 2 = 20 bytes. A maxBytes of 5 fills bytes 0 to 4 and leaves byte
// 5 at 0.
TEST(Columns, ExtractStopsAtMaxBytes)
{
    MonoImage image(10, 16);
    image.fill(true);
    uint8_t columns[72] = {};
    ExtractColumns(image, {0, 0, 10, 16}, columns, 5);
    EXPECT_EQ(columns[4], 0xFF);
    EXPECT_EQ(columns[5], 0);
    // maxBytes beyond the buffer is cut to the buffer.
    uint8_t small[3] = {};
    // The array converts to a 3-byte span. A maxBytes of 1000 is cut to that size, so all three
    // bytes are written and none past them.
    ExtractColumns(image, {0, 0, 10, 16}, small, 1000);
    EXPECT_EQ(small[2], 0xFF);
}

TEST(Columns, DrawIsTheInverseOfExtract)
{
    MonoImage source(9, 16);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 16; ++y)
            source.setPixel(x, y, (x * 3 + y * 5) % 7 < 3);
    uint8_t columns[72] = {};
    ExtractColumns(source, {0, 0, 9, 16}, columns, 72);
    MonoImage target(20, 16);
    target.fill(true);
    // The arguments are origin x and y, then the clip width and height, then the record width and
    // height, then the bytes. Pixels at x = 4 and x = 14, just outside the drawn box, keep their
    // fill.
    DrawColumns(target, 5, 0, 9, 16, 9, 16, columns);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 16; ++y)
            ASSERT_EQ(target.pixel(5 + x, y), source.pixel(x, y)) << x << "," << y;
    EXPECT_TRUE(target.pixel(4, 0));
    EXPECT_TRUE(target.pixel(14, 0));
}

TEST(Columns, DrawClipsAndPaintsUnlitPixelsWhite)
{
    uint8_t columns[72] = {};
    // In a 6 x 7 record, 0x80 in byte 0 is the pixel at (5, 6). The 2 x 3 clip covers only x 0 to
    // 1 and y 0 to 2, so every drawn pixel is unlit and turns false, while pixels outside the clip
    // stay true.
    columns[0] = 0x80;  // rightmost column, bottom row
    MonoImage target(6, 7);
    target.fill(true);
    DrawColumns(target, 0, 0, 2, 3, 6, 7, columns);  // clipped to 2 x 3
    EXPECT_FALSE(target.pixel(0, 0));
    EXPECT_FALSE(target.pixel(1, 2));
    EXPECT_TRUE(target.pixel(2, 0));
    EXPECT_TRUE(target.pixel(0, 3));
}

TEST(Columns, AbsurdSizesStayInsideTheBytesAndThePicture)
{
    uint8_t columns[72];
    std::fill(std::begin(columns), std::end(columns), 0xFF);
    MonoImage target(30, 16);
    const int big = std::numeric_limits<int>::max();
    // Origins far out, sizes of INT_MAX, and negative record sizes must all draw within the 72
    // bytes and the 30 x 16 picture.
    DrawColumns(target, -5, -3, big, big, 1000, 500, columns);
    DrawColumns(target, 25, 10, 1000, 1000, 1000, 1000, columns);
    DrawColumns(target, 0, 0, 5, 5, -4, -9, columns);
    DrawColumns(target, -big, -big, big, big, big, big, std::span<const uint8_t>(columns, 72));
    // With height 16, each column takes 2 bytes, so 72 bytes hold columns 0 to 35. columnBit reads
    // false for column 36, which lies past the bytes, and false for any read with height 0.
    EXPECT_FALSE(columnBit(columns, 16, 36, 0));
    EXPECT_TRUE(columnBit(columns, 16, 35, 15));
    EXPECT_FALSE(columnBit(columns, 0, 0, 0));
}

TEST(Columns, DrawAndExtractAgreeWithThePixelsOneByOne)
{
    // Records of every height drawn into boxes that reach past each edge of the picture,
    // and read back from rectangles inside it, against the same work done a pixel at a
    // time through columnBit and pixel().
    test::SeededRandom random(7);
    // The fixed seed makes any failing round repeat with the same round number.
    for (int round = 0; round < 3000; ++round) {
        const int width = 1 + random.below(20), height = 1 + random.below(20);
        // The byte count ranges from 0 to 71, so a record can be empty or shorter than its width
        // and height need. Bits past the end then come through columnBit.
        std::vector<uint8_t> columns(size_t(random.below(3 * 24)));
        for (uint8_t &byte : columns)
            byte = uint8_t(random.below(256));
        MonoImage drawn(1 + random.below(40), 1 + random.below(24));
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                drawn.setPixel(x, y, random.below(2));
        MonoImage expected = drawn;
        // Origins from -10 to 39 and from -6 to 23 let the box cross every edge of pictures up to
        // 40 x 24.
        const int x = random.below(50) - 10, y = random.below(30) - 6;
        const int clipWidth = random.below(25), clipHeight = random.below(25);
        DrawColumns(drawn, x, y, clipWidth, clipHeight, width, height, columns);
        // The reference draws min(width, clipWidth) by min(height, clipHeight) pixels. It relies
        // on setPixel ignoring points off the picture, as CopiesClipAndOverlap checks.
        for (int i = 0; i < std::min(width, clipWidth); ++i)
            for (int j = 0; j < std::min(height, clipHeight); ++j)
                expected.setPixel(x + i, y + j, columnBit(columns, height, width - 1 - i, height - 1 - j));
        ASSERT_EQ(drawn, expected) << "round " << round;

        const PixelRect rect{random.below(drawn.width()), random.below(drawn.height()), 0, 0};
        // The origin lies inside the picture, and the width and height are 1 up to what remains,
        // so the read rectangle never leaves the image.
        const PixelRect inside{rect.x, rect.y, 1 + random.below(drawn.width() - rect.x), 1 + random.below(drawn.height() - rect.y)};
        // Both buffers start as 0x5A, so the bytes that neither extraction writes also compare
        // equal. A maxBytes up to 69 can exceed the 64-byte buffer and exercises the cut to the
        // buffer size.
        std::vector<uint8_t> read(64, 0x5A), reference(64, 0x5A);
        const int maxBytes = random.below(70);
        ExtractColumns(drawn, inside, read, maxBytes);
        extractColumnsWith([&drawn](int px, int py) { return drawn.pixel(px, py); }, inside, reference, maxBytes);
        ASSERT_EQ(read, reference) << "round " << round;
    }
}

TEST(MonoImage, CopiesClipAndOverlap)
{
    MonoImage image(16, 4);
    image.setPixel(0, 0, true);
    image.setPixel(1, 0, true);
    // The source is read before it is overwritten. Pixels 0 and 1 land on 1 and 2, pixel 0 keeps
    // its value, and pixel 3 receives the unlit source pixel 2.
    image.copyFrom(image, {0, 0, 8, 4}, 1, 0);  // overlapping move right by one
    EXPECT_TRUE(image.pixel(0, 0));
    EXPECT_TRUE(image.pixel(1, 0));
    EXPECT_TRUE(image.pixel(2, 0));
    EXPECT_FALSE(image.pixel(3, 0));
    // The oversized source rectangle is clipped to the image. Only source (0, 0) to (1, 1) fits at
    // destination (14, 2).
    image.copyFrom(image, {0, 0, 1000, 1000}, 14, 2);
    EXPECT_TRUE(image.pixel(14, 2));
    // A rectangle that starts at -100 maps image pixel (0, 0) to (114, 102), so no lit source
    // pixel lands on the picture. pixel() off the picture reads false.
    image.copyFrom(image, {-100, -100, 1000, 1000}, 14, 2);  // lands outside: nothing
    EXPECT_FALSE(image.pixel(15, 3));
    EXPECT_FALSE(image.pixel(100, 100));
    // setPixel off the picture is ignored, and the fill is clipped to the whole 16 x 4 picture.
    // The result equals a fresh image, so a new image starts unlit.
    image.setPixel(-1, 99, true);
    image.fill({-5, -5, 100, 100}, false);
    EXPECT_EQ(image, MonoImage(16, 4));
    EXPECT_TRUE(MonoImage(-3, 4).isNull());
}

namespace {

/// The pixels of an image, for comparing two ways of writing them.
std::vector<bool> pixelsOf(const tessivo::MonoImage &image)
{
    // Flattens the image row by row, so equality covers only the pixels within the width and
    // height.
    std::vector<bool> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.push_back(image.pixel(x, y));
    return out;
}

} // namespace

TEST(MonoImage, FillsAndCopiesOfAnyAlignmentWriteExactlyTheirRectangle)
{
    using tessivo::MonoImage;
    // The pattern is 53 wide and the target 47 wide. Rectangles start from -4 and have any width,
    // so fills and copies begin and end at every offset and cross each edge.
    MonoImage pattern(53, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 53; ++x)
            pattern.setPixel(x, y, (x * 7 + y * 3) % 5 < 2);
    test::SeededRandom random(99);
    for (int round = 0; round < 3000; ++round) {
        const tessivo::PixelRect area{random.below(60) - 4, random.below(12) - 2, random.below(40), random.below(10)};
        const int x = random.below(60) - 4, y = random.below(12) - 2;
        const bool black = random.below(2) == 1;
        // The same writes pixel by pixel.
        MonoImage fast(47, 11), slow(47, 11);
        fast.copyFrom(pattern, {0, 0, 47, 11}, 0, 0);
        slow.copyFrom(pattern, {0, 0, 47, 11}, 0, 0);
        fast.fill(area, black);
        // The slow reference writes each pixel through setPixel, which drops the points off the
        // picture.
        for (int j = 0; j < area.height; ++j)
            for (int i = 0; i < area.width; ++i)
                slow.setPixel(area.x + i, area.y + j, black);
        ASSERT_EQ(pixelsOf(fast), pixelsOf(slow)) << "fill round " << round;
        fast.copyFrom(pattern, area, x, y);
        for (int j = 0; j < area.height; ++j)
            for (int i = 0; i < area.width; ++i)
                if (pattern.contains(area.x + i, area.y + j))
                    slow.setPixel(x + i, y + j, pattern.pixel(area.x + i, area.y + j));
        ASSERT_EQ(pixelsOf(fast), pixelsOf(slow)) << "copy round " << round;
    }
}

TEST(Columns, SameAreaComparesThePixelsInsideTheAreaAlone)
{
    test::SeededRandom random(12345);
    for (int round = 0; round < 3000; ++round) {
        const int width = 1 + random.below(40), height = 1 + random.below(20);
        MonoImage a(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                a.setPixel(x, y, random.below(2) != 0);
        MonoImage b = a;
        // A few pixels changed, or none.
        for (int flips = random.below(4); flips > 0; --flips) {
            const int x = random.below(width), y = random.below(height);
            b.setPixel(x, y, !b.pixel(x, y));
        }
        const PixelRect area{random.below(50) - 5, random.below(26) - 3, random.below(50), random.below(26)};
        bool same = true;
        // The area may reach outside both images. There pixel() reads false on each side, so those
        // points count as equal.
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                same = same && a.pixel(x, y) == b.pixel(x, y);
        ASSERT_EQ(a.sameArea(b, area), same) << round;
    }
    // Images of different sizes never compare the same, even over a 1 x 1 area where both are
    // unlit.
    EXPECT_FALSE(MonoImage(8, 8).sameArea(MonoImage(9, 8), {0, 0, 1, 1})) << "another size";
    // An area width of INT_MAX is clipped, not overflowed, and compares the whole first row.
    EXPECT_TRUE(MonoImage(8, 8).sameArea(MonoImage(8, 8), {0, 0, std::numeric_limits<int>::max(), 1}));
}
