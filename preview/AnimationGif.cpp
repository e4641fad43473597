// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "preview/AnimationGif.h"

#include "document/MessageDocument.h"
#include "preview/Simulation.h"
#include "io/SafeWrite.h"

#include <gif_lib.h>

#include <QRect>

#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace tessivo {

namespace {

// The simulation's LED colours, 0x00BBGGRR, which the palette keeps exact.
constexpr std::array<uint32_t, 4> kLedColours = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x0000FFFF};
constexpr int kTransparent = 0;
constexpr int kFirstLed = 1;
constexpr int kFirstFan = kFirstLed + int(kLedColours.size());
constexpr int kPaletteSize = 256;
// A pass is a few thousand ticks at most; this only stops a play list that never ends.
constexpr int kLongestPass = 100000;

QRgb rgbOf(uint32_t bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

int writeBytes(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

const QRgb *line(const QImage &image, int y)
{
    return reinterpret_cast<const QRgb *>(image.constScanLine(y));
}

} // namespace

int playOnce(const MessageDocument &document, const QImage &background, uint32_t ledColor,
             const std::function<void(const QImage &)> &frame)
{
    std::vector<PlayEntry> entries = BuildPlayList(document);
    if (entries.empty())
        return 0;
    Simulation simulation;
    simulation.Start(std::move(entries), background.width());
    const int lastRow = simulation.state().rowCount - 1;
    QImage picture;
    ComposeFrame(picture, background, simulation, ledColor);
    frame(picture);
    int frames = 1;
    for (int ticks = 0; ticks < kLongestPass; ++ticks) {
        // The pass is over when the last row's pause has run out: the next tick would
        // start the first row again.
        const SimState &s = simulation.state();
        if (s.curRow == lastRow && s.rowDone && s.pauseLeft == 0)
            break;
        simulation.Tick();
        ComposeFrame(picture, background, simulation, ledColor);
        frame(picture);
        ++frames;
    }
    return frames;
}

struct AnimationGifEncoder::State {
    int width = 0, height = 0;
    QImage background;                 // ARGB32
    std::vector<GifByteType> fan;      // the palette index of each background pixel
    std::vector<GifColorType> fanMap;  // the quantised fan colours
    int fanColours = 0;
    std::array<QRgb, kLedColours.size()> leds{};
    std::map<QRgb, GifByteType> nearest;
    QByteArray out;
    GifFileType *gif = nullptr;
    ColorMapObject *palette = nullptr;
    bool ok = true;
    // The frame last written, and the frame that waits for its successor (which tells
    // whether it is cleared after it is shown).
    QImage written, pending;
    bool pendingWhole = true;
    std::vector<GifByteType> scan;

    GifByteType indexOf(QRgb p, int x, int y)
    {
        if (qAlpha(p) < 128)
            return kTransparent;
        // The LEDs first: a dot is its LED colour wherever it falls on the fan.
        const QRgb rgb = p | 0xFF000000u;
        for (size_t k = 0; k < leds.size(); ++k)
            if (rgb == leds[k])
                return GifByteType(kFirstLed + k);
        if (p == line(background, y)[x])
            return GifByteType(kFirstFan + fan[size_t(y) * width + x]);
        const auto found = nearest.find(rgb);
        if (found != nearest.end())
            return found->second;
        int best = kFirstFan, bestDistance = INT32_MAX;
        for (int k = 0; k < fanColours; ++k) {
            const GifColorType &c = fanMap[size_t(k)];
            const int dr = qRed(rgb) - c.Red, dg = qGreen(rgb) - c.Green, db = qBlue(rgb) - c.Blue;
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = kFirstFan + k;
            }
        }
        return nearest.emplace(rgb, GifByteType(best)).first->second;
    }

    /// Whether `frame` can be drawn over `before`: it turns no shown pixel see-through.
    bool drawsOver(const QImage &frame, const QImage &before) const
    {
        for (int y = 0; y < height; ++y) {
            const QRgb *now = line(frame, y), *then = line(before, y);
            for (int x = 0; x < width; ++x)
                if (qAlpha(now[x]) < 128 && qAlpha(then[x]) >= 128)
                    return false;
        }
        return true;
    }

    bool open()
    {
        int error = 0;
        gif = EGifOpen(&out, writeBytes, &error);
        palette = GifMakeMapObject(kPaletteSize, nullptr);
        if (!gif || !palette)
            return false;
        palette->Colors[kTransparent] = {0, 0, 0};
        for (size_t k = 0; k < kLedColours.size(); ++k) {
            const QRgb c = rgbOf(kLedColours[k]);
            palette->Colors[kFirstLed + k] = {GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
        }
        for (int k = 0; k < fanColours && kFirstFan + k < kPaletteSize; ++k)
            palette->Colors[kFirstFan + k] = fanMap[size_t(k)];
        EGifSetGifVersion(gif, true);  // GIF89a: frame delays, see-through and the loop
        if (EGifPutScreenDesc(gif, width, height, 8, 0, palette) != GIF_OK)
            return false;
        // Looping for ever: the NETSCAPE2.0 extension with a loop count of 0.
        static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        static const GifByteType loop[] = {1, 0, 0};
        return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
               EGifPutExtensionBlock(gif, sizeof netscape, netscape) == GIF_OK &&
               EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
    }

    /// Writes the pending frame. A frame drawn over its predecessor holds only the
    /// rectangle that changed, its unchanged pixels see-through; a whole frame starts
    /// from a cleared canvas. `nextWhole` clears this frame after it is shown.
    bool writePending(bool nextWhole)
    {
        const bool whole = written.isNull() || pendingWhole;
        QRect area(0, 0, width, height);
        if (!whole) {
            int left = width, top = height, right = -1, bottom = -1;
            for (int y = 0; y < height; ++y) {
                const QRgb *now = line(pending, y), *then = line(written, y);
                for (int x = 0; x < width; ++x)
                    if (now[x] != then[x]) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            }
            area = right < 0 ? QRect(0, 0, 1, 1) : QRect(QPoint(left, top), QPoint(right, bottom));
        }
        GraphicsControlBlock control{};
        control.DisposalMode = nextWhole ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
        control.DelayTime = sim::kTickMs / 10;
        control.TransparentColor = kTransparent;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK ||
            EGifPutImageDesc(gif, area.x(), area.y(), area.width(), area.height(), false, nullptr) != GIF_OK)
            return false;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QRgb *now = line(pending, y);
            const QRgb *then = whole ? nullptr : line(written, y);
            for (int x = area.left(); x <= area.right(); ++x)
                scan[size_t(x - area.left())] =
                    then && now[x] == then[x] ? GifByteType(kTransparent) : indexOf(now[x], x, y);
            if (EGifPutLine(gif, scan.data(), area.width()) != GIF_OK)
                return false;
        }
        written.swap(pending);
        return true;
    }
};

AnimationGifEncoder::AnimationGifEncoder(const QImage &background) : d_(std::make_unique<State>())
{
    State &d = *d_;
    d.background = background.convertToFormat(QImage::Format_ARGB32);
    d.width = d.background.width();
    d.height = d.background.height();
    d.scan.resize(size_t(std::max(d.width, 1)));
    for (size_t k = 0; k < kLedColours.size(); ++k)
        d.leds[k] = rgbOf(kLedColours[k]) | 0xFF000000u;
    // The palette: see-through, the LED colours, then the fan quantised once.
    const size_t pixels = size_t(d.width) * size_t(d.height);
    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            const QRgb p = line(d.background, y)[x];
            const size_t i = size_t(y) * d.width + x;
            red[i] = GifByteType(qRed(p));
            green[i] = GifByteType(qGreen(p));
            blue[i] = GifByteType(qBlue(p));
        }
    d.fan.resize(pixels);
    d.fanMap.resize(size_t(kPaletteSize));
    d.fanColours = kPaletteSize - kFirstFan;
    d.ok = pixels > 0 &&
           GifQuantizeBuffer(unsigned(d.width), unsigned(d.height), &d.fanColours, red.data(), green.data(),
                             blue.data(), d.fan.data(), d.fanMap.data()) == GIF_OK &&
           d.open();
}

AnimationGifEncoder::~AnimationGifEncoder()
{
    if (d_->gif) {
        int error = 0;
        EGifCloseFile(d_->gif, &error);
    }
    if (d_->palette)
        GifFreeMapObject(d_->palette);
}

bool AnimationGifEncoder::add(const QImage &frame)
{
    State &d = *d_;
    if (!d.ok)
        return false;
    QImage next = frame.convertToFormat(QImage::Format_ARGB32);
    if (next.size() != QSize(d.width, d.height))
        return d.ok = false;
    if (!d.pending.isNull()) {
        // The new frame decides whether the pending one is cleared after it is shown.
        const bool nextWhole = !d.drawsOver(next, d.pending);
        d.ok = d.writePending(nextWhole);
        d.pendingWhole = nextWhole;
    }
    d.pending = std::move(next);
    return d.ok;
}

QByteArray AnimationGifEncoder::finish()
{
    State &d = *d_;
    if (d.ok && d.pending.isNull())
        d.ok = false;
    if (d.ok)
        d.ok = d.writePending(false);
    int error = 0;
    if (d.gif && EGifCloseFile(d.gif, &error) != GIF_OK)
        d.ok = false;
    d.gif = nullptr;
    return d.ok ? d.out : QByteArray();
}

QByteArray animationGif(const MessageDocument &document, const QImage &background, uint32_t ledColor)
{
    const QImage shown = transparentWhite(background);
    AnimationGifEncoder encoder(shown);
    if (playOnce(document, shown, ledColor, [&encoder](const QImage &frame) { encoder.add(frame); }) == 0)
        return {};
    return encoder.finish();
}

bool WriteAnimationGif(const QString &path, const MessageDocument &document, const QImage &background,
                       uint32_t ledColor)
{
    const QByteArray gif = animationGif(document, background, ledColor);
    return !gif.isEmpty() && writeFileAtomically(path, gif);
}

} // namespace tessivo
