// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The simulation as an animated GIF, decoded again: a frame a tick of one pass, the LED
// dots exact, the fan within the quantisation's error.

#include "document/MessageDocument.h"
#include "glyphs/GlyphFiles.h"
#include "preview/AnimationGif.h"
#include "preview/FanPicture.h"
#include "preview/Simulation.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessivo {
namespace {

QImage fan()
{
    return pictures::fanFrontView(sim::kFrameSize);
}

void typeRows(MessageDocument &document, std::initializer_list<const char *> texts)
{
    int k = 0;
    for (const char *text : texts) {
        document.EnableRow(k, true);
        for (const char *c = text; *c; ++c)
            document.row(k).TypeChar(uint16_t(*c));
        ++k;
    }
}

/// The frames of one pass, as the encoder is handed them.
std::vector<QImage> framesOf(const MessageDocument &document, uint32_t colour)
{
    std::vector<QImage> frames;
    playOnce(document, transparentWhite(fan()), colour, [&](const QImage &frame) { frames.push_back(frame); });
    return frames;
}

/// Every frame decoded again matches the frame composed: see-through where it was, the
/// LED colour exact on every dot, the fan within the quantisation's error.
void expectDecodedAsComposed(const QByteArray &gif, const std::vector<QImage> &frames, uint32_t colour)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    EXPECT_EQ(reader.imageCount(), int(frames.size()));
    EXPECT_EQ(reader.loopCount(), -1) << "loops for ever";
    const QRgb led = qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    int dots = 0;
    for (size_t k = 0; k < frames.size(); ++k) {
        const QImage decoded = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(decoded.isNull()) << k;
        const QImage shown = frames[k].convertToFormat(QImage::Format_ARGB32);
        int worst = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb want = shown.pixel(x, y), got = decoded.pixel(x, y);
                if (qAlpha(want) < 128) {
                    ASSERT_LT(qAlpha(got), 128) << k << " " << x << "," << y;
                    continue;
                }
                if ((want | 0xFF000000u) == led) {
                    ++dots;
                    ASSERT_EQ(got | 0xFF000000u, led) << "an LED dot, frame " << k << " " << x << "," << y;
                    continue;
                }
                worst = std::max({worst, std::abs(qRed(want) - qRed(got)), std::abs(qGreen(want) - qGreen(got)),
                                  std::abs(qBlue(want) - qBlue(got))});
            }
        EXPECT_LE(worst, 48) << "frame " << k;
    }
    EXPECT_GT(dots, 0);
}

TEST(AnimationGif, OnePassOfOneRowIsAsLongAsEachRowOfTwo)
{
    LoadGlyphFiles(TESSIVO_LIB_DIR);
    MessageDocument one, two;
    typeRows(one, {"Hi"});
    typeRows(two, {"Hi", "Hi"});
    const size_t single = framesOf(one, 0xFF).size();
    // Each row: its first picture, its ticks and its pause.
    ASSERT_GT(single, size_t(sim::kPauseTicks + 2));
    EXPECT_EQ(framesOf(two, 0xFF).size(), 2 * single);
    // The pass ends on the last tick of the pause, before the first row starts again.
    const std::vector<QImage> frames = framesOf(one, 0xFF);
    for (int k = 1; k <= sim::kPauseTicks; ++k)
        EXPECT_EQ(frames[frames.size() - size_t(k)], frames[frames.size() - size_t(k) - 1]);
    FreeGlyphFiles();
}

TEST(AnimationGif, AMessageThatOpensAllAtOnceHasItsDotsExactFromTheFirstFrame)
{
    LoadGlyphFiles(TESSIVO_LIB_DIR);
    MessageDocument document;
    document.ChangeLedType(ledtype::k16, true);
    typeRows(document, {"Red", "dots"});
    document.setEffects(0, {6, 0, 6});  // all display, all extinguishes
    const uint32_t red = 0x000000FF;
    const std::vector<QImage> frames = framesOf(document, red);
    AnimationGifEncoder encoder(transparentWhite(fan()));
    for (const QImage &frame : frames)
        ASSERT_TRUE(encoder.add(frame));
    const QByteArray gif = encoder.finish();
    expectDecodedAsComposed(gif, frames, red);
    EXPECT_EQ(animationGif(document, fan(), red), gif);
    FreeGlyphFiles();
}

TEST(AnimationGif, EveryTickOfOnePassWithTheDotsExact)
{
    LoadGlyphFiles(TESSIVO_LIB_DIR);
    MessageDocument document;
    document.ChangeLedType(ledtype::k16, true);
    typeRows(document, {"Hi", "Fan"});
    const uint32_t green = 0x0000FF00;
    const std::vector<QImage> frames = framesOf(document, green);
    ASSERT_GT(frames.size(), size_t(2 * (sim::kPauseTicks + 1)));
    const QByteArray gif = animationGif(document, fan(), green);
    ASSERT_FALSE(gif.isEmpty());
    expectDecodedAsComposed(gif, frames, green);

    // Nothing to play, nothing to write.
    MessageDocument empty;
    EXPECT_TRUE(framesOf(empty, green).empty());
    EXPECT_TRUE(animationGif(empty, fan(), green).isEmpty());
    QTemporaryDir dir;
    EXPECT_FALSE(WriteAnimationGif(dir.filePath("none.gif"), empty, fan(), green));
    EXPECT_TRUE(WriteAnimationGif(dir.filePath("fan.gif"), document, fan(), green));
    FreeGlyphFiles();
}

} // namespace
} // namespace tessivo
