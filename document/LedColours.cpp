// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/LedColours.h"

namespace tessivo {

std::optional<uint32_t> ledColorByName(const QString &name)
{
    // Each call scans all four entries with the name trimmed and compared without case, so " Red "
    // gives 0x000000FF.
    for (const LedColour &colour : kLedColourNames)
        if (name.trimmed().compare(QLatin1StringView(colour.name), Qt::CaseInsensitive) == 0)
            return colour.value;
    return std::nullopt;
}

QString ledColorName(uint32_t value)
{
    // Only an exact value matches; 0x00FFFFFF is none of the four and gives an empty string.
    for (const LedColour &colour : kLedColourNames)
        if (colour.value == value)
            return QLatin1StringView(colour.name);
    return {};
}

} // namespace tessivo
