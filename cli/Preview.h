// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A message shown without a window: each row as its LEDs light, in a terminal. Two
// LED rows go into a line of half blocks (▀ ▄ █), or one into a line of '#' and '.';
// a row wider than the terminal is cut, with a mark where it is.

#include <QString>

class QTextStream;

namespace tessivo {

class MessageDocument;

struct PreviewStyle {
    bool blocks = true;  // half blocks; '#' and '.' otherwise
    int width = 0;       // the terminal's columns; 0 for no limit
};

/// How the preview looks on this run's standard output: blocks and its width on a
/// terminal, '#' and '.' at full length elsewhere or when asked for `ascii`.
PreviewStyle previewStyleForOutput(bool ascii);

/// Prints the message's rows up to the last played one that holds a character, each
/// with its number and effects above its LEDs.
void PrintPreview(const MessageDocument &document, QTextStream &out, const PreviewStyle &style);

} // namespace tessivo
