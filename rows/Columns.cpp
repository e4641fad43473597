// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rows/Columns.h"

#include <algorithm>

namespace tessivo {

void ExtractColumns(const MonoImage &bitmap, PixelRect rect, std::span<uint8_t> columns, int maxBytes)
{
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
                        rect.x + rect.width <= bitmap.width() && rect.y + rect.height <= bitmap.height();
    if (!inside) {
        extractColumnsWith([&bitmap](int x, int y) { return bitmap.pixel(x, y); }, rect, columns,
                           maxBytes);
        return;
    }
    // Inside the image the pixels are read straight from its rows, one byte a row.
    const uint8_t *bits = bitmap.bits();
    const size_t stride = size_t(bitmap.stride());
    extractColumnsBy(
        [bits, stride](int x, int y, int take) {
            const int shift = 7 - (x & 7);
            unsigned value = 0;
            size_t at = size_t(y) * stride + size_t(x >> 3);
            for (int i = 0; i < take; ++i, at -= stride)
                value = value << 1 | ((bits[at] >> shift) & 1u);
            return uint8_t(value << (8 - take));
        },
        rect, columns, maxBytes);
}

bool columnBit(std::span<const uint8_t> columns, int height, int column, int row)
{
    if (column < 0 || row < 0 || height <= 0)
        return false;
    const int64_t bit = int64_t(column) * bytesPerColumn(height) * 8 + row;
    if (bit / 8 >= int64_t(columns.size()))
        return false;
    return (columns[size_t(bit / 8)] >> (7 - bit % 8)) & 1;
}

void DrawColumns(MonoImage &bitmap, int x, int y, int clipWidth, int clipHeight, int width,
                 int height, std::span<const uint8_t> columns)
{
    // Only the part of the box that lies inside the picture is visited.
    const int64_t across = std::min<int64_t>({width, clipWidth, int64_t(bitmap.width()) - x});
    const int64_t down = std::min<int64_t>({height, clipHeight, int64_t(bitmap.height()) - y});
    if (height <= 0)
        return;
    // A column at a time: its first bit found once, then each pixel of it set in its
    // row's byte.
    const int64_t columnBits = (int64_t(height) + 7) / 8 * 8;  // bytesPerColumn, without its int limit
    const int64_t totalBits = int64_t(columns.size()) * 8;
    const int64_t firstRow = std::max<int64_t>(0, -int64_t(y));
    if (firstRow >= down)
        return;
    const size_t stride = size_t(bitmap.stride());
    for (int64_t i = std::max<int64_t>(0, -int64_t(x)); i < across; ++i) {
        const int64_t px = x + i;
        const int shift = 7 - int(px & 7);
        const uint8_t keep = uint8_t(~(1u << shift));
        const int64_t top = (width - 1 - i) * columnBits + (height - 1);  // the bit of pixel row 0
        uint8_t *const start = bitmap.scanLine(int(y + firstRow)) + (px >> 3);
        size_t at = 0;
        // Bits past the end of the record read as unlit; a bit is never below 0 here.
        for (int64_t bit = top - firstRow; bit > top - down; --bit, at += stride) {
            const unsigned lit = bit < totalBits ? (columns[size_t(bit >> 3)] >> (7 - (bit & 7))) & 1u : 0u;
            start[at] = uint8_t((start[at] & keep) | (lit << shift));
        }
    }
}

} // namespace tessivo
