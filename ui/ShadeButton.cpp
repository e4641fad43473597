// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ShadeButton.h"

#include "ui/Outline.h"
#include "ui/Pictures.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

namespace tessivo {

CShadeButtonST::CShadeButtonST(QWidget *parent) : QPushButton(parent)
{
    // Hover must be on for the mouse's entering and leaving to repaint the face.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
}

QSize CShadeButtonST::sizeHint() const
{
    // Text size plus room for the picture and padding: 60 × 16 of text asks for 100 × 26.
    const QSize text = fontMetrics().size(0, this->text());
    return QSize(text.width() + 40, std::max(24, text.height() + 10));
}

void CShadeButtonST::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool enabled = isEnabled();
    // The face also stays pressed while its menu is open.
    const bool down = isDown() || (menu() && menu()->isVisible());
    const bool hover = enabled && underMouse();

    // The face: a soft vertical shade, darker when pressed, lighter under the mouse; in a
    // dark palette shaded from the palette's own button colour.
    const QPalette &colours = palette();
    // A dark palette shades from the palette's own button colour; a light one uses fixed colours
    // chosen by `shade_`.
    const bool dark = isDarkPalette(colours);
    QColor top, bottom, border, ink, arrowInk;
    if (dark) {
        const QColor button = colours.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Button);
        top = button.lighter(enabled ? 145 : 115);
        bottom = button;
        border = enabled ? visibleOutline(colours) : colours.color(QPalette::Disabled, QPalette::Mid);
        ink = colours.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
        arrowInk = ink;
        if (hover) {
            top = top.lighter(115);
            border = colours.color(QPalette::Highlight);
        }
        // Swapping the gradient's ends makes the face look pushed in.
        if (down)
            std::swap(top, bottom);
    } else {
        if (shade_ == kHardBump) {
            top = QColor(250, 251, 253);
            bottom = QColor(203, 211, 226);
            border = QColor(122, 138, 168);
        } else {
            top = QColor(246, 249, 255);
            bottom = QColor(214, 226, 246);
            border = QColor(140, 160, 200);
        }
        if (hover) {
            top = top.lighter(103);
            bottom = QColor(255, 226, 160);
            border = QColor(220, 160, 60);
        }
        if (down)
            std::swap(top, bottom);
        // Checked after hover and pressed, so a disabled button always gets the flat grey face.
        if (!enabled) {
            top = QColor(244, 244, 244);
            bottom = QColor(228, 228, 228);
            border = QColor(180, 180, 180);
        }
        ink = enabled ? QColor(20, 30, 50) : QColor(150, 150, 150);
        arrowInk = enabled ? QColor(60, 70, 90) : QColor(170, 170, 170);
    }
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, top);
    // The middle stop sits higher for the hard bump, which makes its shading change sooner.
    g.setColorAt(shade_ == kHardBump ? 0.45 : 0.6, top.darker(103));
    g.setColorAt(1, bottom);
    p.setPen(QPen(border, 1));
    p.setBrush(g);
    p.drawRoundedRect(face, 4, 4);
    // An inner highlight line, only on a raised enabled face; it is faint in a dark palette.
    if (!down && enabled) {
        p.setPen(QPen(QColor(255, 255, 255, dark ? 40 : 170), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(face.adjusted(1, 1, -1, -1), 3, 3);
    }

    // Picture on the left, caption beside it, the menu's arrow on the right.
    const int offset = down ? 1 : 0;
    // A pressed button moves its contents one pixel right and down.
    QRect content = rect().adjusted(3 + offset, 2 + offset, -3 + offset, -2 + offset);
    if (menu()) {
        // A small 7 × 4 downward triangle at the right; the caption's room is then narrowed by 9.
        const QRect arrow(content.right() - 6, content.center().y() - 2, 7, 4);
        QPainterPath path;
        path.moveTo(arrow.left(), arrow.top());
        path.lineTo(arrow.right(), arrow.top());
        path.lineTo(arrow.center().x() + 0.5, arrow.bottom());
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(arrowInk);
        p.drawPath(path);
        content.setRight(content.right() - 9);
    }
    if (pictureId_ != 0) {
        // The picture gives way to the caption when room is short.
        const int textWidth = fontMetrics().size(0, text()).width();
        const int room = content.width() - textWidth - 3;
        // The picture takes what the caption leaves, from 14 up to 22 and the content's height
        // less 2: with content 100 × 22 and text 60 wide, room 37 gives side 20.
        const int side = std::clamp(room, 14, std::min(content.height() - 2, 22));
        const QRect pic(content.left() + 1, content.center().y() - side / 2 + 1, side, side);
        p.save();
        // A disabled picture is faded instead of redrawn.
        if (!enabled)
            p.setOpacity(dark ? 0.5 : 0.35);
        // The drawn picture is kept between paints and drawn again only when its side changes.
        if (picture_.deviceIndependentSize().toSize() != pic.size())
            picture_ = pictures::picture(pictureId_, pic.size());
        p.drawPixmap(pic, picture_);
        p.restore();
        content.setLeft(pic.right() + 2);
    }
    p.setPen(ink);
    p.setFont(font());
    // Shows the mnemonic letter underlined instead of the ampersand.
    p.drawText(content, Qt::AlignCenter | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        // Antialiasing off puts the dotted focus rectangle on whole pixels so its dots stay sharp.
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen focus(dark ? ink : QColor(80, 90, 110), 1, Qt::DotLine);
        p.setPen(focus);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

} // namespace tessivo
