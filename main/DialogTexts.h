// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Texts the main window composes from the language table.

#include "document/DocumentTexts.h"
#include "settings/LanguageTable.h"

namespace tessivo {

/// The note beside the rows for an LED type: L1-L3 with every "[b]" a blank line.
QString noteText(const LanguageRecord &language, int ledType);

/// The LED type button's caption: its text up to the first line break, then the LED
/// count of the type, as in "LedType" + "\n(16Led)".
QString ledTypeCaption(const QString &current, int ledCount);

/// A recent project in the Open button's menu: its file name, then its folder (the home
/// folder written "~", a long folder shortened in the middle), as in
/// "message.LDAT (~/fan/…/shop)".
QString recentProjectText(const QString &path, const QString &home);

/// Where the file dialogs start: the folder used last while it exists, else the
/// documents folder, else home; never the working directory.
QString fileDialogFolder(const QString &lastFolder, const QString &documents, const QString &home);

/// A text of the program's own beyond the language table: Chinese for a Chinese
/// language, English for every other.
QString ownText(const LanguageRecord &language, const char *english, const char16_t *chinese);

/// The window's title: the program's caption, after the project's file name when one is
/// open; "[*]" is where Qt shows the unsaved-changes mark.
QString windowTitleFor(const QString &caption, const QString &projectPath);

/// The control whose caption C1-C18 sets, in key order.
constexpr int kCaptionControls[18] = {1028, 1029, 1032, 1030, 1034, 1035, 1040, 1056, 1057,
                                      1059, 1013, 1010, 1011, 1012, 1,    1043, 1058, 1047};

} // namespace tessivo
