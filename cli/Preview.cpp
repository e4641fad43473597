// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Preview.h"

#include "document/EffectNames.h"
#include "document/MessageDocument.h"
#include "rows/RowModel.h"

#include <QTextStream>

#include <cstdio>
#if defined(Q_OS_UNIX)
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace tessivo {

namespace {

// The indent is counted again in previewStyle's room, so a cut line still fits the terminal.
constexpr int kIndent = 2;           // the LEDs stand under the row's line
// The mark is "›" only in block mode; '#'/'.' output uses kCutAscii, so plain output stays ASCII.
const QString kCut = QStringLiteral("›");  // where a row goes on beyond the terminal
const QString kCutAscii = QStringLiteral(">");

} // namespace

// On Unix, when standard output is a terminal, the width is its column count from TIOCGWINSZ, or
// 80 when that call fails or reports 0 columns. Anywhere else, the width stays 0 (nothing is cut)
// and blocks are off, so piped output is ASCII at full length.
PreviewStyle previewStyleForOutput(bool ascii)
{
    PreviewStyle style;
#if defined(Q_OS_UNIX)
    if (isatty(STDOUT_FILENO)) {
        winsize size{};
        style.width = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
        style.blocks = !ascii;
        return style;
    }
#endif
    style.blocks = false;
    return style;
}

void PrintPreview(const MessageDocument &document, QTextStream &out, const PreviewStyle &style)
{
    const QStringList openings = effectNames(0), middles = effectNames(1), closings = effectNames(2);
    const bool middle = document.useMiddle();
    // The empty rows that typing opens at the end are not shown.
    int rows = 0;
    // Counting stops at the first disabled row, and `rows` ends just past the last enabled row
    // that holds characters. So an empty row between filled ones still prints: if rows 1 and 3
    // hold characters and row 2 does not, Row 2 shows "(empty)".
    for (int k = 0; k < MessageDocument::kRows && document.isRowEnabled(k); ++k)
        if (document.row(k).n() > 0)
            rows = k + 1;
    if (rows == 0)
        out << QStringLiteral("No row holds a character.\n");
    for (int k = 0; k < rows; ++k) {
        const RowModel &row = document.row(k);
        const RowEffects effects = document.effects(k);
        // The middle effect's name appears only when the document uses middle effects.
        out << QStringLiteral("Row %1: %2%3, %4\n")
                   .arg(k + 1)
                   .arg(openings[effects.opening], middle ? QStringLiteral(", ") + middles[effects.middle] : QString(),
                        closings[effects.closing]);
        const int columns = row.n() > 0 ? row.usedWidth() : 0;
        if (columns == 0) {
            out << QString(kIndent, u' ') << QStringLiteral("(empty)\n");
            continue;
        }
        const MonoImage &leds = row.rowImage();
        // The room leaves kIndent columns for the indent and one for the cut mark. For example, a
        // width of 80 gives room 77, so a 100-column row shows 77 columns and then the mark. A
        // width of 0 makes room equal to columns, so nothing is cut.
        const int room = style.width > 0 ? style.width - kIndent - 1 : columns;
        const bool cut = columns > room;
        const int shown = cut ? std::max(0, room) : columns;
        // In block mode, each text line covers two LED rows, y and y+1. With an odd height, the
        // last line's lower half counts as dark.
        const int step = style.blocks ? 2 : 1;
        for (int y = 0; y < row.height(); y += step) {
            QString line(kIndent, u' ');
            for (int x = 0; x < shown; ++x) {
                const bool top = leds.pixel(x, y);
                if (!style.blocks) {
                    line += top ? u'#' : u'.';
                    continue;
                }
                const bool bottom = y + 1 < row.height() && leds.pixel(x, y + 1);
                line += top && bottom ? u'█' : top ? u'▀' : bottom ? u'▄' : u' ';
            }
            if (cut)
                line += style.blocks ? kCut : kCutAscii;
            // Spaces at a line's end say nothing.
            while (line.endsWith(u' '))
                line.chop(1);
            out << line << '\n';
        }
    }
    out.flush();
}

} // namespace tessivo
