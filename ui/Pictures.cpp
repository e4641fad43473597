// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Pictures.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QConicalGradient>
#include <cmath>
#include <map>

namespace tessivo::pictures {

namespace {

/// Drawing happens on a 100 x 100 canvas that is scaled to the picture.
struct Canvas {
    // Holds size × ratio physical pixels; a 32 × 32 picture at ratio 2 is 64 × 64 here, and
    // painting still uses the 32 × 32 device-independent units.
    QPixmap pixmap;
    // Declared after the pixmap, so it is built after the pixmap and destroyed before it; the
    // caller must end it before handing the pixmap out.
    QPainter painter;
    Canvas(QSize size, double ratio) : pixmap(size * ratio)
    {
        // The ratio is set before painting begins, so the painter sees device-independent
        // coordinates and the result draws at its logical size.
        pixmap.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined, so it is cleared first; whatever a drawing leaves
        // unpainted stays see-through.
        pixmap.fill(Qt::transparent);
        painter.begin(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
    }
};

// Maps the 100 × 100 drawing space onto the largest square centred in `size`; for 200 × 100 the
// side is 100, the shift (50, 0) and the scale 1.
void squareCanvas(QPainter &p, QSize size)
{
    const double side = std::min(size.width(), size.height());
    p.translate((size.width() - side) / 2.0, (size.height() - side) / 2.0);
    p.scale(side / 100.0, side / 100.0);
}

// Draws a lit LED in two layers: a halo of 2.2 radii fading from the colour at alpha 90 to
// nothing, then the body with a lighter highlight.
void led(QPainter &p, QPointF centre, double radius, QColor colour)
{
    QRadialGradient glow(centre, radius * 2.2);
    QColor halo = colour;
    halo.setAlpha(90);
    glow.setColorAt(0, halo);
    glow.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 2.2, radius * 2.2);
    // The body's gradient centre is moved up and left by a third of the radius, so the bright spot
    // sits off-centre like a reflection.
    QRadialGradient body(centre - QPointF(radius / 3, radius / 3), radius * 1.2);
    body.setColorAt(0, colour.lighter(170));
    body.setColorAt(1, colour);
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);
}

/// The spinning blade with its arc of lit LEDs: the logo and the icon.
void drawFan(QPainter &p, bool background)
{
    // Only the icon asks for the dark rounded square; the logo paints its own background in widget
    // units and calls this without it.
    if (background) {
        QLinearGradient bg(0, 0, 0, 100);
        bg.setColorAt(0, QColor(38, 52, 86));
        bg.setColorAt(1, QColor(14, 20, 38));
        p.setPen(Qt::NoPen);
        p.setBrush(bg);
        p.drawRoundedRect(QRectF(2, 2, 96, 96), 18, 18);
    }
    // The trail of light the blade draws.
    p.setBrush(Qt::NoBrush);
    // Five rings at radii 18, 25, 32, 39 and 46, in hues 350, 30, 70, 110 and 150, each an arc
    // from 200° clockwise through 150°, in the sixteenths of a degree drawArc expects.
    for (int ring = 0; ring < 5; ++ring) {
        const double r = 18 + ring * 7;
        QColor arc = QColor::fromHsv((ring * 40 + 350) % 360, 200, 255);
        arc.setAlpha(200);
        p.setPen(QPen(arc, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(50 - r, 50 - r, 2 * r, 2 * r), 200 * 16, -150 * 16);
    }
    // Hub and blade.
    p.save();
    p.translate(50, 50);
    // Everything up to the restore is drawn in the blade's turned frame around the hub at (50,
    // 50).
    p.rotate(-30);
    QLinearGradient blade(-4, 0, 4, 0);
    blade.setColorAt(0, QColor(170, 180, 200));
    blade.setColorAt(1, QColor(90, 100, 125));
    p.setPen(Qt::NoPen);
    p.setBrush(blade);
    p.drawRoundedRect(QRectF(-4, -46, 8, 92), 4, 4);
    // The LEDs share the rings' radii (18 + i × 7) and hues, so each one lies on the arc of its
    // own colour.
    for (int i = 0; i < 5; ++i)
        led(p, QPointF(0, -18 - i * 7), 2.4, QColor::fromHsv((i * 40 + 350) % 360, 230, 255));
    p.restore();
    // The gradient centre (48, 48) sits up and left of the hub's centre, so the hub looks lit from
    // the same side as the LEDs.
    QRadialGradient hub(QPointF(48, 48), 9);
    hub.setColorAt(0, QColor(235, 238, 245));
    hub.setColorAt(1, QColor(120, 128, 150));
    p.setBrush(hub);
    p.drawEllipse(QPointF(50, 50), 8, 8);
}

// Drawn in widget units: the fan fills a square in the top 78% of the area, and the name is
// written in the bottom 22%.
void drawLogo(QPainter &p, QSize size)
{
    const QRectF area(0, 0, size.width(), size.height());
    QLinearGradient bg(0, 0, 0, area.height());
    bg.setColorAt(0, QColor(38, 52, 86));
    bg.setColorAt(1, QColor(14, 20, 38));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // For an area of 120 × 80 the side is min(120, 62.4) = 62.4, so the fan is moved right by 28.8
    // and scaled by 0.624.
    const double side = std::min(area.width(), area.height() * 0.78);
    p.save();
    p.translate((area.width() - side) / 2, 1);
    p.scale(side / 100, side / 100);
    drawFan(p, false);
    p.restore();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The name is 16% of the height, but never under 7 pixels: 80 high gives 12, 30 high gives 7.
    font.setPixelSize(std::max(7, int(area.height() * 0.16)));
    p.setFont(font);
    p.setPen(QColor(230, 236, 250));
    p.drawText(QRectF(0, area.height() * 0.78, area.width(), area.height() * 0.22),
               Qt::AlignCenter, QStringLiteral("Tessivo"));
}

// A folder: the back with its tab first, then a lighter, slanted front drawn over it.
void drawFolder(QPainter &p)
{
    const QPolygonF back{QPointF(8, 26),  QPointF(38, 26), QPointF(46, 34),
                         QPointF(88, 34), QPointF(88, 84), QPointF(8, 84)};
    p.setPen(QPen(QColor(150, 105, 20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(232, 178, 60));
    p.drawPolygon(back);
    const QPolygonF front{QPointF(18, 46), QPointF(96, 46), QPointF(86, 84), QPointF(8, 84)};
    QLinearGradient g(0, 46, 0, 84);
    g.setColorAt(0, QColor(255, 222, 120));
    g.setColorAt(1, QColor(244, 190, 70));
    p.setBrush(g);
    p.drawPolygon(front);
}

// A floppy disk: a body with one clipped corner, the metal shutter at the top and a white label at
// the bottom.
void drawFloppy(QPainter &p)
{
    p.setPen(QPen(QColor(25, 55, 120), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient g(0, 10, 0, 90);
    g.setColorAt(0, QColor(80, 130, 220));
    g.setColorAt(1, QColor(40, 85, 170));
    p.setBrush(g);
    const QPolygonF body{QPointF(12, 10), QPointF(78, 10), QPointF(90, 22), QPointF(90, 90),
                         QPointF(12, 90)};
    p.drawPolygon(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 236, 245));
    // The shutter, then its darker window at 288.
    p.drawRect(QRectF(26, 12, 44, 26));
    p.setBrush(QColor(40, 85, 170));
    p.drawRect(QRectF(56, 16, 9, 18));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(22, 52, 58, 36), 3, 3);
    p.setPen(QPen(QColor(160, 170, 190), 2.5));
    p.drawLine(QPointF(30, 63), QPointF(72, 63));
    p.drawLine(QPointF(30, 74), QPointF(72, 74));
}

// The eraser is drawn turned by −35° about (50, 52): a red body and a white sleeve, then a grey
// rubbed line beneath it.
void drawEraser(QPainter &p)
{
    p.save();
    p.translate(50, 52);
    p.rotate(-35);
    p.setPen(QPen(QColor(120, 40, 50), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient g(0, -16, 0, 16);
    g.setColorAt(0, QColor(250, 130, 140));
    g.setColorAt(1, QColor(215, 70, 85));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(-6, -16, 46, 32), 5, 5);
    p.setBrush(QColor(235, 235, 240));
    p.drawRoundedRect(QRectF(-40, -16, 34, 32), 5, 5);
    p.restore();
    p.setPen(QPen(QColor(150, 150, 160), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 92), QPointF(60, 92));
}

// A dark strip holding five LEDs 17 units apart from y 16 to 84, lit red or unlit grey in a fixed
// order.
void drawLedColumn(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 66, 80));
    p.drawRoundedRect(QRectF(36, 4, 28, 92), 8, 8);
    const QColor colours[] = {QColor(255, 60, 60), QColor(255, 60, 60), QColor(90, 90, 100),
                              QColor(255, 60, 60), QColor(90, 90, 100)};
    for (int i = 0; i < 5; ++i)
        led(p, QPointF(50, 16 + i * 17), 6.5, colours[i]);
}

void drawColours(QPainter &p)
{
    // Screen mode lightens where the three circles overlap, so they mix like light; the default
    // mode is restored at the end.
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    const QColor colours[] = {QColor(235, 40, 40), QColor(40, 200, 60), QColor(50, 90, 240)};
    const QPointF centres[] = {QPointF(50, 34), QPointF(34, 62), QPointF(66, 62)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        QColor c = colours[i];
        c.setAlpha(235);
        p.setBrush(c);
        p.drawEllipse(centres[i], 26, 26);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

/// A round, lit button face; the sign on it is drawn in white afterwards.
void roundButton(QPainter &p, QColor light, QColor dark, QColor edge)
{
    // The gradient centre is above and left of the face's centre (50, 50), so the face looks lit
    // from there.
    QRadialGradient g(QPointF(40, 40), 60);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setPen(QPen(edge, 3));
    p.setBrush(g);
    p.drawEllipse(QPointF(50, 50), 44, 44);
    // Leaves no pen and a white brush, so the caller's next shape is the white sign on the face.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
}

// A green face with a white triangle pointing right.
void drawPlay(QPainter &p)
{
    roundButton(p, QColor(120, 220, 120), QColor(30, 150, 50), QColor(20, 110, 40));
    p.drawPolygon(QPolygonF{QPointF(40, 28), QPointF(72, 50), QPointF(40, 72)});
}

// A red face with a white rounded square.
void drawStop(QPainter &p)
{
    roundButton(p, QColor(250, 120, 110), QColor(200, 40, 40), QColor(150, 25, 25));
    p.drawRoundedRect(QRectF(33, 33, 34, 34), 4, 4);
}

// A door with its knob, then a thick red arrow pointing out of it to the right.
void drawExit(QPainter &p)
{
    p.setPen(QPen(QColor(90, 60, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient g(0, 0, 100, 0);
    g.setColorAt(0, QColor(190, 130, 70));
    g.setColorAt(1, QColor(150, 95, 45));
    p.setBrush(g);
    p.drawRect(QRectF(14, 8, 46, 84));
    p.setBrush(QColor(250, 210, 90));
    p.drawEllipse(QPointF(50, 52), 4, 4);
    p.setPen(QPen(QColor(200, 40, 40), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(56, 50), QPointF(90, 50));
    p.drawLine(QPointF(78, 36), QPointF(92, 50));
    p.drawLine(QPointF(78, 64), QPointF(92, 50));
}

// A paper plane: the blue body, a light crease from its nose and a dark fold under it.
void drawSend(QPainter &p)
{
    const QPolygonF plane{QPointF(6, 48), QPointF(94, 10), QPointF(70, 90), QPointF(48, 62)};
    QLinearGradient g(0, 10, 100, 90);
    g.setColorAt(0, QColor(90, 170, 250));
    g.setColorAt(1, QColor(30, 100, 200));
    p.setPen(QPen(QColor(20, 70, 150), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPolygon(plane);
    p.setPen(QPen(QColor(230, 240, 255), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(94, 10), QPointF(48, 62));
    p.setPen(QPen(QColor(20, 70, 150), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(20, 70, 150));
    const QPolygonF fold{QPointF(48, 62), QPointF(44, 86), QPointF(58, 72)};
    p.drawPolygon(fold);
}

/// A key of the character keyboard: a light grey face, or the blue-grey face of the
/// key under the pointer, with a bevel.
void drawKey(QPainter &p, QSize size, bool hot)
{
    // Drawn in widget pixels; the half-pixel inset puts the one-pixel pen on pixel centres, so the
    // border stays sharp.
    const QRectF face(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, hot ? QColor(196, 210, 232) : QColor(248, 248, 250));
    fill.setColorAt(1, hot ? QColor(150, 170, 204) : QColor(214, 216, 222));
    p.setPen(QPen(hot ? QColor(72, 96, 140) : QColor(150, 154, 164), 1));
    p.setBrush(fill);
    p.drawRoundedRect(face, 4, 4);
    // A white line along the top edge makes the bevel; it is fainter on the hot key.
    p.setPen(QPen(QColor(255, 255, 255, hot ? 120 : 200), 1));
    p.drawLine(QPointF(4, 1.5), QPointF(size.width() - 4, 1.5));
}

void drawTxt(QPainter &p, QSize size)
{
    const QRectF area(0, 0, size.width(), size.height());
    // "TXT" in LED dots: the glyph editor opens on the row's LEDs.
    static const char *const rows[5] = {
        "111.1.1.111",
        ".1..1.1..1.",
        ".1...1...1.",
        ".1..1.1..1.",
        ".1..1.1..1.",
    };
    // An 11 × 5 grid of dots fitted with half a cell to spare on each side; for 120 × 60 the cell
    // is 10 and both margins are 5.
    const double cell = std::min(area.width() / 12.0, area.height() / 6.0);
    const double left = (area.width() - cell * 11) / 2, top = (area.height() - cell * 5) / 2;
    p.setPen(Qt::NoPen);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 11; ++x) {
            const bool lit = rows[y][x] == '1';
            p.setBrush(lit ? QColor(215, 40, 40) : QColor(0, 0, 0, 28));
            // Each dot is 80% of its cell with a tenth left on every side; unlit dots are a faint
            // grey so the grid still shows.
            p.drawEllipse(QRectF(left + x * cell + cell * 0.1, top + y * cell + cell * 0.1, cell * 0.8,
                                 cell * 0.8));
        }
    }
}

void drawLink(QPainter &p, QSize size, bool connected)
{
    const double w = size.width(), h = size.height();
    // Maps a 160 × 100 drawing space onto the widget without keeping the aspect ratio.
    p.scale(w / 160.0, h / 100.0);
    // The display: a small fan housing with its blade.
    QLinearGradient housing(0, 20, 0, 80);
    // Unconnected, the housing, blade, LEDs, cable and plug are all grey; only the badge keeps a
    // colour.
    housing.setColorAt(0, connected ? QColor(60, 70, 95) : QColor(150, 150, 156));
    housing.setColorAt(1, connected ? QColor(25, 30, 45) : QColor(110, 110, 118));
    p.setPen(QPen(connected ? QColor(20, 25, 40) : QColor(95, 95, 100), 2.5));
    p.setBrush(housing);
    p.drawEllipse(QPointF(118, 50), 36, 36);
    p.save();
    p.translate(118, 50);
    p.rotate(-30);
    p.setPen(Qt::NoPen);
    p.setBrush(connected ? QColor(200, 205, 215) : QColor(185, 185, 190));
    p.drawRoundedRect(QRectF(-3.5, -31, 7, 62), 3, 3);
    for (int i = 0; i < 4; ++i) {
        const QColor colour =
            connected ? QColor::fromHsv((i * 35 + 350) % 360, 220, 255) : QColor(130, 130, 135);
        led(p, QPointF(0, -10 - i * 6), 2.2, colour);
    }
    p.restore();
    if (connected) {
        p.setBrush(Qt::NoBrush);
        for (int ring = 0; ring < 3; ++ring) {
            QColor arc = QColor::fromHsv((ring * 35 + 350) % 360, 200, 255);
            arc.setAlpha(170);
            p.setPen(QPen(arc, 2.2, Qt::SolidLine, Qt::RoundCap));
            const double r = 12 + ring * 7;
            // The light trail of the turning blade is drawn only when connected.
            p.drawArc(QRectF(118 - r, 50 - r, 2 * r, 2 * r), 180 * 16, -120 * 16);
        }
    }
    // The cable and its plug; unplugged, the plug hangs short of the socket.
    const QColor cable = connected ? QColor(40, 45, 60) : QColor(120, 120, 128);
    // The plug's pins reach x = plugX + 18: 76 when connected, which is the socket's left edge,
    // and 54 unplugged, 22 units short.
    const double plugX = connected ? 58 : 36;
    p.setPen(QPen(cable, 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath wire;
    wire.moveTo(4, 82);
    // The wire ends at plugX − 14, inside the plug body that starts at plugX − 16, so no gap
    // shows.
    wire.cubicTo(20, 82, 14, 50, plugX - 14, 50);
    p.drawPath(wire);
    p.setPen(QPen(cable.darker(130), 2));
    p.setBrush(connected ? QColor(70, 78, 98) : QColor(160, 160, 168));
    p.drawRoundedRect(QRectF(plugX - 16, 40, 20, 20), 3, 3);
    p.setBrush(QColor(200, 200, 208));
    p.drawRect(QRectF(plugX + 4, 44, 14, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(cable.darker(150));
    p.drawRect(QRectF(plugX + 8, 47, 3, 2.5));
    p.drawRect(QRectF(plugX + 8, 51, 3, 2.5));
    // Socket on the display's side.
    p.setBrush(QColor(30, 30, 35));
    p.drawRect(QRectF(76, 43, 6, 14));
    // The state badge.
    const QPointF badge(138, 20);
    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(connected ? QColor(40, 170, 70) : QColor(210, 45, 45));
    p.drawEllipse(badge, 14, 14);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (connected) {
        const QPolygonF tick{badge + QPointF(-7, 0), badge + QPointF(-2, 6), badge + QPointF(7, -6)};
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(tick);
    } else {
        p.drawLine(badge + QPointF(-6, -6), badge + QPointF(6, 6));
        p.drawLine(badge + QPointF(-6, 6), badge + QPointF(6, -6));
    }
}

/// Two overlapping T's: a scalable outline font.
void drawTrueType(QPainter &p)
{
    // Two bold T's, a grey one behind and up-left of a blue one.
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    font.setPixelSize(70);
    p.setFont(font);
    p.setPen(QColor(120, 120, 130));
    p.drawText(QRectF(-6, -10, 80, 100), Qt::AlignCenter, QStringLiteral("T"));
    p.setPen(QColor(30, 90, 200));
    p.drawText(QRectF(26, 10, 80, 100), Qt::AlignCenter, QStringLiteral("T"));
}

/// A printer: a font that lives in a device.
void drawDevice(QPainter &p)
{
    // A printer: the paper going in at the top, the body, and a printed sheet with two lines
    // coming out.
    p.setPen(QPen(QColor(60, 70, 90), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(28, 8, 44, 30));
    p.setBrush(QColor(170, 180, 200));
    p.drawRoundedRect(QRectF(8, 36, 84, 38), 6, 6);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(28, 62, 44, 30));
    p.setPen(QPen(QColor(60, 70, 90), 4));
    p.drawLine(QPointF(36, 74), QPointF(64, 74));
    p.drawLine(QPointF(36, 84), QPointF(58, 84));
}

} // namespace

QPixmap picture(int id, QSize size)
{
    // Without an application object the ratio is 1.
    const double ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    Canvas canvas(size, ratio);
    QPainter &p = canvas.painter;
    // The logo, link, TXT and key pictures use widget units for their own layouts; the icon and
    // all other pictures are drawn on the centred 100 × 100 square.
    switch (id) {
    case kLogo:
        drawLogo(p, size);
        break;
    case kConnected:
    case kNotConnected:
        drawLink(p, size, id == kConnected);
        break;
    case kTxt:
        drawTxt(p, size);
        break;
    case kKeyNormal:
    case kKeyHot:
        drawKey(p, size, id == kKeyHot);
        break;
    case kIcon:
        squareCanvas(p, size);
        drawFan(p, true);
        break;
    default:
        squareCanvas(p, size);
        switch (id) {
        case kOpen: drawFolder(p); break;
        case kSave: drawFloppy(p); break;
        case kClear: drawEraser(p); break;
        case kLedType: drawLedColumn(p); break;
        case kColour: drawColours(p); break;
        case kStart: drawPlay(p); break;
        case kStop: drawStop(p); break;
        case kExit: drawExit(p); break;
        case kSend: drawSend(p); break;
        case kFontTrueType: drawTrueType(p); break;
        case kFontDevice: drawDevice(p); break;
        // An unknown identifier gives a fully transparent pixmap of the requested size.
        default: break;
        }
        break;
    }
    // The painter must end before the pixmap is returned; the Canvas would otherwise still be
    // painting on it.
    p.end();
    return canvas.pixmap;
}

namespace {

/// The program's icon, drawn at a size only when something asks for it (the window
/// system, a task bar). The small sizes are kept; a large one is drawn again if it is
/// asked again, which the window system does once.
class ProgramIconEngine : public QIconEngine {
public:
    // Goes through pixmap(), so painted icons come from the same cache.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // Icons are square: 48 × 32 is drawn at side 32, and an empty size becomes side 1.
        const int side = std::max(1, std::min(size.width(), size.height()));
        // Sizes above 64 are drawn on each request and not stored, so a large icon does not stay
        // in memory.
        if (side > kLargestKept)
            return picture(kIcon, QSize(side, side));
        auto found = drawn_.find(side);
        if (found == drawn_.end())
            found = drawn_.emplace(side, picture(kIcon, QSize(side, side))).first;
        return found->second;
    }
    // Every size can be drawn exactly, so the requested size is the actual size.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    /// What the window gives the window system for its title bar, task bar and window
    /// switcher; the desktop's launchers take the installed icon files instead.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : {16, 24, 32, 48, 64, 128})
            sizes << QSize(side, side);
        return sizes;
    }
    // The copy starts with the pictures already drawn.
    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }

private:
    // Sides up to this are kept in `drawn_`.
    static constexpr int kLargestKept = 64;
    // Pictures drawn so far, keyed by side in device-independent pixels.
    std::map<int, QPixmap> drawn_;
};

} // namespace

QPixmap tinted(const QPixmap &picture, const QColor &colour)
{
    QPixmap out = picture;
    QPainter p(&out);
    // SourceIn keeps each pixel's alpha and replaces its colour, so the shape and soft edges stay
    // and only the colour changes.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The painter works in device-independent units on a pixmap with a ratio, so the fill uses the
    // logical size to cover it all.
    p.fillRect(QRectF(QPointF(0, 0), picture.deviceIndependentSize()), colour);
    return out;
}

QPixmap rim(const QPixmap &picture, const QColor &colour)
{
    // Where the picture is opaque the rim is solid; edge pixels keep their partial alpha.
    const QPixmap solid = tinted(picture, colour);
    // Same physical size and ratio as the picture, so it lines up when painted under it at the
    // same place.
    QPixmap out(picture.size());
    out.setDevicePixelRatio(picture.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    // Drawing the solid copy at the eight one-pixel offsets colours every pixel next to an opaque
    // one; the picture painted on top hides the inside and leaves the ring. At ratio 2 the ring is
    // two physical pixels wide.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                p.drawPixmap(QPointF(dx, dy), solid);
    return out;
}

QIcon programIcon()
{
    // The icon takes ownership of the engine.
    return QIcon(new ProgramIconEngine);
}

} // namespace tessivo::pictures
