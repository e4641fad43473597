// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The symbol glyphs of the glyph files by short English names: a heart, notes, arrows,
// a star... Each LED type has its own set under codes of its own (the 7-LED file's ten
// behind the ASCII slots, the wider files' fifteen among the control codes); a name
// stands for the same picture wherever the type has it.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace tessivo {

struct SymbolName {
    const char *name;
    uint16_t code;
};

/// The symbols of an LED type (0 7-LED, 1 11-LED, 2 16-LED), in code order.
const std::vector<SymbolName> &symbolsOf(int ledType);
/// The code of a symbol by its name (any case) for an LED type; nothing for a name the
/// type has no symbol of.
std::optional<uint16_t> symbolCode(QStringView name, int ledType);
/// The name of the symbol a code stands for at an LED type; empty for none.
QString symbolName(uint16_t code, int ledType);
/// Every name any LED type knows.
const QStringList &allSymbolNames();

} // namespace tessivo
