// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What an input method is composing in a row, before it is committed: drawn at the
// caret as the row's own LEDs where the row has a glyph for a character, else with a
// font at the row's height, and pushing what follows the caret aside. It never enters
// the row, its history or the document.

#include "rows/MonoImage.h"

#include <QFont>
#include <QString>
#include <vector>

namespace tessivo {

class RowModel;

struct PreeditStrip {
    MonoImage leds;               // the row's height; the composed characters side by side
    std::vector<int> columnOf;    // each UTF-16 position of the text (and its end): its first column
    bool isEmpty() const { return leds.isNull(); }
};

/// The composed text as LED columns for `row`.
PreeditStrip preeditStrip(const RowModel &row, const QString &text, const QFont &font);

/// The row's image (its used width) with `strip` put in at column `at`, what follows
/// moved right by the strip's width.
MonoImage withPreedit(const MonoImage &rowImage, int usedWidth, int at, const MonoImage &strip);

} // namespace tessivo
