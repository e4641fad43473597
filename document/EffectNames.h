// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The effects by their English names, as the command line and message files give them.

#include <QString>
#include <QStringList>
#include <optional>

namespace tessivo {

/// The English names of an effect list (`kind` 0 opening, 1 middle, 2 closing), by number.
const QStringList &effectNames(int kind);

/// An effect by its number in its list or its English name, in any case, with spaces,
/// dashes or underscores ("all-display", "From right to left", "6"). Nothing for no
/// effect of that list.
std::optional<int> effectByName(const QString &name, int kind);

} // namespace tessivo
