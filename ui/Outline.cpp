// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Outline.h"

#include <QPainter>
#include <QPainterPath>

namespace tessivo {
namespace {

// The note's card fill, its outline and its text colour, with a corner radius of 4 pixels.
const QColor kCard(0xff, 0xfd, 0xf2);
const QColor kNoteOutline(0xd8, 0xcf, 0xa8);
const QColor kNoteText(0x3a, 0x34, 0x24);
constexpr qreal kNoteRadius = 4;

} // namespace

bool isDarkPalette(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

// With a window of (40, 42, 46) and text of (230, 230, 230), each channel is (window + 3 × text) /
// 4 in integers: (182, 183, 184). That is light enough to show on the dark window.
QColor visibleOutline(const QPalette &palette)
{
    if (!isDarkPalette(palette))
        return Qt::black;
    const QColor window = palette.color(QPalette::Window), text = palette.color(QPalette::WindowText);
    return QColor((window.red() + 3 * text.red()) / 4, (window.green() + 3 * text.green()) / 4,
                  (window.blue() + 3 * text.blue()) / 4);
}

// QRectF(box) keeps the width, so x2 is one past the last pixel. For a 50 x 30 box with radius 0,
// the bars are (0,29,50,1), (49,0,1,30), (0,0,1,30) and (0,0,50,1), which is exactly the edge
// pixels.
void paintOutline(QPainter &painter, const QRect &box, const QColor &colour, qreal radius)
{
    const QRectF area(box);
    const qreal r = radius;
    const qreal x1 = area.left(), y1 = area.top(), x2 = area.right(), y2 = area.bottom();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The corners are drawn with square ends, so that each overlaps its bar and the other
    // half of its corner as the edges overlap; bottom, right, left and top, in that
    // order, each over the one before.
    QPen pen(colour, 1);
    pen.setCapStyle(Qt::SquareCap);
    // The arcs' boxes start half a pixel in and are 2r−1 wide, so a 1-pixel pen draws through
    // pixel centres. With r = 4, d is 7 and the arc's radius is 3.5.
    const qreal d = 2 * r - 1;
    const QRectF topLeft(x1 + 0.5, y1 + 0.5, d, d), topRight(x2 - 2 * r + 0.5, y1 + 0.5, d, d);
    const QRectF bottomLeft(x1 + 0.5, y2 - 2 * r + 0.5, d, d);
    const QRectF bottomRight(x2 - 2 * r + 0.5, y2 - 2 * r + 0.5, d, d);
    const auto edge = [&](const QRectF &bar, const QRectF &first, int firstFrom, int firstSpan,
                          const QRectF &second, int secondFrom, int secondSpan) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRect(bar);
        // With radius 0, the bars alone make a square frame.
        if (r <= 0)
            return;
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Qt takes arc angles in sixteenths of a degree.
        painter.drawArc(first, firstFrom * 16, firstSpan * 16);
        painter.drawArc(second, secondFrom * 16, secondSpan * 16);
    };
    // Each edge draws its own bar plus the 45-degree halves of the two corner arcs next to it. The
    // bottom edge takes −90 to −135 at the left and −90 to −45 at the right.
    edge(QRectF(x1 + r, y2 - 1, x2 - x1 - 2 * r, 1), bottomLeft, -90, -45, bottomRight, -90, 45);
    edge(QRectF(x2 - 1, y1 + r, 1, y2 - y1 - 2 * r), topRight, 45, -45, bottomRight, 315, 45);
    edge(QRectF(x1, y1 + r, 1, y2 - y1 - 2 * r), topLeft, 135, 45, bottomLeft, 180, 45);
    edge(QRectF(x1 + r, y1, x2 - x1 - 2 * r, 1), topLeft, 135, -45, topRight, 45, 45);
    painter.restore();
}

void COutlineFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutline(painter, rect(), visibleOutline(palette()), 0);
}

CNoteLabel::CNoteLabel(QWidget *parent) : QLabel(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The one-pixel margins keep the text off the outline, so the contents rect is the widget's
    // rect less 1 on each side.
    setContentsMargins(1, 1, 1, 1);  // the outline's pixel
    // The text colour is fixed, not taken from the palette, so the text stays readable on the
    // light card in a dark palette.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, kNoteText);
    colours.setColor(QPalette::Text, kNoteText);
    setPalette(colours);
}

void CNoteLabel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The card reaches to the middle of the outline.
        QPainterPath card;
        // The card is inset half a pixel with a radius of 3.5, so its edge runs along the middle
        // of the outline and the very corner pixel keeps the window's colour.
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kNoteRadius - 0.5,
                            kNoteRadius - 0.5);
        painter.fillPath(card, kCard);
        paintOutline(painter, rect(), kNoteOutline, kNoteRadius);
    }
    // The painter above is scoped to close before QLabel opens its own, and the text is drawn
    // after the card, on top of it.
    QLabel::paintEvent(event);
}

} // namespace tessivo
