// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where a window goes on its screen, as a rule without widgets.

#include <QRect>

namespace tessivo {

/// Where a window with client rectangle `client` inside `frame` goes so that the frame
/// lies within a screen's free area `available`: its client rectangle, as large as it
/// was where that fits, smaller where it does not, moved inside the area.
QRect windowOnScreen(const QRect &frame, const QRect &client, const QRect &available);

} // namespace tessivo
