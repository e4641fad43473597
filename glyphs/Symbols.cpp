// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "glyphs/Symbols.h"

#include "rows/LedType.h"

namespace tessivo {

namespace {

// What the glyph files draw under each code.
const std::vector<SymbolName> kNarrow = {
    {"heart", 18}, {"diamond", 19}, {"club", 20}, {"spade", 21}, {"note", 22},
    {"dots", 23},  {"left", 24},    {"right", 25}, {"up", 26},   {"down", 27},
};
// The 11- and 16-LED types share this one table, because any type other than 7-LED reads it.
const std::vector<SymbolName> kWide = {
    {"heart", 1},   {"note", 2},     {"notes", 3},  {"smiley", 4}, {"star", 5},
    {"hollow-star", 6}, {"circle", 7}, {"diamond", 8}, {"square", 11}, {"triangle", 12},
    {"left", 14},   {"right", 15},   {"up", 16},    {"down", 17},  {"mark", 18},
};

} // namespace

const std::vector<SymbolName> &symbolsOf(int ledType)
{
    // Any value other than ledtype::k7, including one out of range, gets the wide set.
    return ledType == ledtype::k7 ? kNarrow : kWide;
}

std::optional<uint16_t> symbolCode(QStringView name, int ledType)
{
    // A linear scan in table order, ignoring case: for example "HEART" at the 7-LED type gives 18,
    // and "star" at the 7-LED type gives nothing.
    for (const SymbolName &symbol : symbolsOf(ledType))
        if (name.compare(QLatin1StringView(symbol.name), Qt::CaseInsensitive) == 0)
            return symbol.code;
    return std::nullopt;
}

QString symbolName(uint16_t code, int ledType)
{
    // The reverse lookup. A code the table lacks, such as 9 at an 11-LED type, falls through to an
    // empty string.
    for (const SymbolName &symbol : symbolsOf(ledType))
        if (symbol.code == code)
            return QLatin1StringView(symbol.name);
    return {};
}

const QStringList &allSymbolNames()
{
    // Made once: every text with a colon asks.
    static const QStringList names = [] {
        QStringList made;
        // Wide names come first, then the narrow ones not yet present. Only club, spade and dots
        // are new, so the list holds 15 + 3 = 18 names.
        for (const std::vector<SymbolName> *set : {&kWide, &kNarrow})
            for (const SymbolName &symbol : *set)
                if (!made.contains(QLatin1StringView(symbol.name)))
                    made << QLatin1StringView(symbol.name);
        return made;
    }();
    return names;
}

} // namespace tessivo
