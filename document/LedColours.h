// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The four colours a display's LEDs come in, as the Color menu offers them: their
// values (0x00BBGGRR) and the English names the command line and message files use.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace tessivo {

struct LedColour {
    const char *name;
    uint32_t value;  // 0x00BBGGRR
};
inline constexpr std::array<LedColour, 4> kLedColourNames = {
    {{"red", 0x000000FF}, {"green", 0x0000FF00}, {"blue", 0x00FF0000}, {"yellow", 0x0000FFFF}}};

/// A colour by its name in any case; nothing for another.
std::optional<uint32_t> ledColorByName(const QString &name);
/// The name of one of the four colours; empty for another value.
QString ledColorName(uint32_t value);

} // namespace tessivo
