// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The picture behind the simulation and the animated GIF, drawn in code.

#include <QImage>

namespace tessivo::pictures {

/// The simulation's background: the hand-held fan seen from the front, hub and handle
/// at the centre, the blade disc around them, dark surroundings; `side` pixels square,
/// one pixel a pixel, and no pixel pure white (white is see-through in the simulation).
QImage fanFrontView(int side);

} // namespace tessivo::pictures
