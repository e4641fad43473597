// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the command line tells about itself: --help (usage first, exit statuses last),
// --version and the effect lists of --effects.

#include <QString>

class QTextStream;

namespace tessivo {

QString commandLineHelp();
QString versionText();
/// The opening, middle and closing effects with their numbers; a JSON object of three
/// arrays with `json`.
void PrintEffects(QTextStream &out, bool json);
/// The symbols of each LED type with their codes; a JSON object of three arrays with `json`.
void PrintSymbols(QTextStream &out, bool json);

} // namespace tessivo
