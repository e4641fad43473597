// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Texts about a message that the window and the command line both show: what opening a
// project left out, and what the rows take of the display's memory.

#include <QString>
#include <vector>

namespace tessivo {

struct CutRow;

/// The rows a project filled only partly, as in "row 2 (3), row 5 (1)": each row's
/// number and how many of its characters were left out (in Chinese for the window's
/// Chinese languages).
QString cutRowsList(const std::vector<CutRow> &cut, bool chinese = false);

/// A count of bytes grouped the English way, as in "1,234", whatever the language.
QString byteCount(int bytes);

/// The capacity gauge: the bytes the rows take against what a display holds, as in
/// "1,234 / 2,047 bytes" (in Chinese for the window's Chinese languages).
QString capacityText(int bytes, bool chinese = false);
/// More bytes than a display takes: the gauge turns red and Send will refuse.
bool overCapacity(int bytes);
QString capacityToolTip(int bytes, bool chinese = false);

} // namespace tessivo
