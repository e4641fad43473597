// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rows/Preedit.h"

#include "rows/Columns.h"
#include "rows/RowModel.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace tessivo {

namespace {

/// A character the row has no glyph for, drawn with the font as tall as the row.
MonoImage drawnCharacter(const QString &character, int height, QFont font)
{
    // One pixel under the row's height, but at least 6. Antialiasing is off, so the painted pixels
    // are black or white before the threshold below.
    font.setPixelSize(std::max(6, height - 1));
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    // The advance plus one column, at least 2, keeps a zero-width character visible and leaves a
    // gap to the next one.
    const int width = std::max(2, metrics.horizontalAdvance(character) + 1);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, character);
    }
    MonoImage leds(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            leds.setPixel(x, y, qGray(picture.pixel(x, y)) < 128);
    return leds;
}

} // namespace

PreeditStrip preeditStrip(const RowModel &row, const QString &text, const QFont &font)
{
    PreeditStrip strip;
    const int height = row.height();
    std::vector<MonoImage> pieces;
    int width = 0;
    // One entry per UTF-16 unit plus one for the end: "ab" gives three entries.
    strip.columnOf.assign(size_t(text.size()) + 1, 0);
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is one character of two units. A high surrogate as the text's last unit
        // stands alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        strip.columnOf[size_t(i)] = width;
        if (length == 2)
            strip.columnOf[size_t(i + 1)] = width;
        ChrRecord record;
        MonoImage piece;
        // Only single-unit characters are looked up among the row's glyphs, and only a glyph that
        // fits the row's height is used; everything else is drawn with the font.
        if (length == 1 && row.GlyphFor(text[i].unicode(), record) && fitsRowHeight(record, height)) {
            piece = MonoImage(record.width, height);
            DrawColumns(piece, 0, 0, record.width, height, record.width, record.height, record.columns);
        } else {
            piece = drawnCharacter(text.mid(i, length), height, font);
        }
        width += piece.width();
        pieces.push_back(std::move(piece));
        i += length;
    }
    strip.columnOf.back() = width;
    // For empty text, or a row of no height, the strip keeps null LEDs (isEmpty) but still has its
    // columnOf, {0} for empty text.
    if (width == 0 || height <= 0)
        return strip;
    strip.leds = MonoImage(width, height);
    int x = 0;
    for (const MonoImage &piece : pieces) {
        strip.leds.copyFrom(piece, {0, 0, piece.width(), height}, x, 0);
        x += piece.width();
    }
    return strip;
}

MonoImage withPreedit(const MonoImage &rowImage, int usedWidth, int at, const MonoImage &strip)
{
    const int height = rowImage.height();
    // With usedWidth 40, at 10 and a strip of 12, the result is 52 wide: row columns 0 to 9, strip
    // at 10 to 21, row columns 10 to 39 at 22 to 51.
    at = std::clamp(at, 0, usedWidth);
    MonoImage out(usedWidth + strip.width(), height);
    out.copyFrom(rowImage, {0, 0, at, height}, 0, 0);
    out.copyFrom(strip, {0, 0, strip.width(), height}, at, 0);
    out.copyFrom(rowImage, {at, 0, usedWidth - at, height}, at + strip.width(), 0);
    return out;
}

} // namespace tessivo
