// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ScreenPlace.h"

#include <QMargins>
#include <algorithm>

namespace tessivo {

QRect windowOnScreen(const QRect &frame, const QRect &client, const QRect &available)
{
    // With no screen area or no client rectangle, the client rectangle comes back unchanged.
    if (available.isEmpty() || client.isEmpty())
        return client;
    // The window manager's frame around the client area (none before it framed it).
    const QMargins margins(std::max(0, client.left() - frame.left()), std::max(0, client.top() - frame.top()),
                           std::max(0, frame.right() - client.right()), std::max(0, frame.bottom() - client.bottom()));
    // The client may only shrink to what fits once the frame is added; it never grows.
    const QSize room = available.size().shrunkBy(margins);
    QRect outer = QRect(client.topLeft(), client.size().boundedTo(room)).marginsAdded(margins);
    // Right and bottom are moved in first, then left and top, so a frame wider than the area keeps
    // its top left visible. For a 500-wide window at x 1800 on a 1920-wide area, it moves to x
    // 1420.
    if (outer.right() > available.right())
        outer.moveRight(available.right());
    if (outer.bottom() > available.bottom())
        outer.moveBottom(available.bottom());
    if (outer.left() < available.left())
        outer.moveLeft(available.left());
    if (outer.top() < available.top())
        outer.moveTop(available.top());
    return outer.marginsRemoved(margins);
}

} // namespace tessivo
