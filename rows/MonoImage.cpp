// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rows/MonoImage.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace tessivo {

// Negative sizes count as 0, and the stride rounds the width up to whole bytes: a width of 10
// gives (10 + 7) / 8 = 2 bytes a row, whose last 6 bits are padding that no pixel reaches.
MonoImage::MonoImage(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), stride_((width_ + 7) / 8),
      bits_(size_t(stride_) * size_t(height_), 0)
{
    // An image with one side of zero is emptied entirely (every size 0, no bytes), so isNull holds
    // and the defaulted operator== finds it equal to a default-constructed image.
    if (width_ == 0 || height_ == 0) {
        width_ = height_ = stride_ = 0;
        bits_.clear();
    }
}

std::optional<MonoImage::Span> MonoImage::span(PixelRect area) const
{
    Span span;
    // Each end is added in 64 bits, so an x near INT_MAX plus a width cannot overflow before it is
    // clipped; a negative width or height counts as 0.
    const int x0 = std::max(area.x, 0);
    const int x1 = int(std::min<int64_t>(int64_t(area.x) + std::max(area.width, 0), width_));
    span.y0 = std::max(area.y, 0);
    span.y1 = int(std::min<int64_t>(int64_t(area.y) + std::max(area.height, 0), height_));
    if (x0 >= x1 || span.y0 >= span.y1)
        return std::nullopt;
    // The first and last bytes the area touches, with masks for its pixels in each. For x0 = 3 and
    // x1 = 13: first = 0, firstMask = 0xFF >> 3 = 0x1F, last = 1, lastMask = 0xFF << (7 - 4) =
    // 0xF8, which covers pixels 8 to 12.
    span.first = x0 >> 3;
    span.last = (x1 - 1) >> 3;
    span.firstMask = uint8_t(0xFF >> (x0 & 7));
    span.lastMask = uint8_t(0xFF << (7 - ((x1 - 1) & 7)));
    // An area inside a single byte needs both limits at once: x0 = 2 and x1 = 5 give 0x3F & 0xF8 =
    // 0x38, pixels 2 to 4.
    if (span.first == span.last)
        span.firstMask = span.lastMask = span.firstMask & span.lastMask;
    return span;
}

bool MonoImage::sameArea(const MonoImage &other, PixelRect area) const
{
    // This size check comes before clipping, so images of different sizes differ even for an empty
    // area.
    if (width_ != other.width_ || height_ != other.height_)
        return false;
    const std::optional<Span> s = span(area);
    // An area that clips to nothing holds no pixel that could differ.
    if (!s)
        return true;
    // Whole bytes compared as they are, the two edge bytes through masks.
    for (int y = s->y0; y < s->y1; ++y) {
        const uint8_t *a = bits_.data() + index(0, y);
        const uint8_t *b = other.bits_.data() + index(0, y);
        // The padding bits past the width lie outside both masks, so they are never compared.
        if (((a[s->first] ^ b[s->first]) & s->firstMask) || ((a[s->last] ^ b[s->last]) & s->lastMask))
            return false;
        if (s->last - s->first > 1 && std::memcmp(a + s->first + 1, b + s->first + 1, size_t(s->last - s->first - 1)) != 0)
            return false;
    }
    return true;
}

void MonoImage::fill(PixelRect area, bool black)
{
    const std::optional<Span> s = span(area);
    if (!s)
        return;
    // Whole bytes at once, the partial bytes at either end through masks.
    const uint8_t value = black ? 0xFF : 0x00;
    for (int y = s->y0; y < s->y1; ++y) {
        uint8_t *row = bits_.data() + index(0, y);
        row[s->first] = uint8_t((row[s->first] & ~s->firstMask) | (value & s->firstMask));
        // When first and last are the same byte, the next line writes that byte again with the
        // same mask and the same result.
        if (s->last > s->first + 1)
            std::fill(row + s->first + 1, row + s->last, value);
        row[s->last] = uint8_t((row[s->last] & ~s->lastMask) | (value & s->lastMask));
    }
}

void MonoImage::copyFrom(const MonoImage &source, PixelRect area, int x, int y)
{
    // Clip the source rectangle to the source image, moving the target with it.
    if (area.x < 0) { x -= area.x; area.width += area.x; area.x = 0; }
    if (area.y < 0) { y -= area.y; area.height += area.y; area.y = 0; }
    area.width = std::min(area.width, source.width_ - area.x);
    area.height = std::min(area.height, source.height_ - area.y);
    // Then to this image.
    if (x < 0) { area.x -= x; area.width += x; x = 0; }
    if (y < 0) { area.y -= y; area.height += y; y = 0; }
    area.width = std::min(area.width, width_ - x);
    area.height = std::min(area.height, height_ - y);
    if (area.width <= 0 || area.height <= 0)
        return;

    // Copying within one image goes through a snapshot, so overlapping areas read the pixels as
    // they were before the copy. The recursive call clips the already clipped values to the same
    // result.
    if (&source == this) {
        const MonoImage copy = source;
        copyFrom(copy, area, x, y);
        return;
    }
    if ((area.x & 7) == 0 && (x & 7) == 0) {
        // Both sides start on a byte: whole bytes, and the last one through a mask.
        const int whole = area.width >> 3, rest = area.width & 7;
        // This mask covers the leading `rest` bits of the partial byte: rest = 3 gives 0xE0. It is
        // used only when rest is not 0.
        const uint8_t mask = uint8_t(0xFF << (8 - rest));
        for (int j = 0; j < area.height; ++j) {
            const uint8_t *from = source.bits_.data() + size_t(area.y + j) * size_t(source.stride_) + (area.x >> 3);
            uint8_t *to = bits_.data() + size_t(y + j) * size_t(stride_) + (x >> 3);
            std::copy(from, from + whole, to);
            if (rest)
                to[whole] = uint8_t((to[whole] & ~mask) | (from[whole] & mask));
        }
        return;
    }
    // When either side starts inside a byte, the bits do not line up, so pixels are copied one at
    // a time.
    for (int j = 0; j < area.height; ++j)
        for (int i = 0; i < area.width; ++i)
            setPixel(x + i, y + j, source.pixel(area.x + i, area.y + j));
}

} // namespace tessivo
