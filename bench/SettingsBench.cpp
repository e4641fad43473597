// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading and writing the settings file with a language of a user's making, whose
// section holds 500 keys (its texts and whatever else the user keeps there): start-up's
// reading of the languages, and the exit's writing of the settings and languages back.

#include "settings/IniFile.h"
#include "settings/LanguageTable.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tessivo;

QByteArray fileWithALargeLanguage()
{
    QString text = QStringLiteral("[Set]\r\nLedType=2\r\nLang=3\r\n[Language]\r\n1=English\r\n2=简体中文\r\n3=Mine\r\n[Mine]\r\n");
    // Its own notes first, then the texts the program reads.
    for (int k = 0; k < 437; ++k)
        text += QStringLiteral("Note%1=a line the user keeps\r\n").arg(k);
    LanguageRecord english = builtinEnglish();
    for (const LanguageKey &key : languageKeys(english))
        text += *key.key + QStringLiteral("=mine\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes;
}

void BM_ReadLanguagesWithA500KeySection(benchmark::State &state)
{
    IniFile ini;
    ini.parse(fileWithALargeLanguage());
    for (auto _ : state) {
        LanguageTable table;
        table.ReadLanguages(ini);
        benchmark::DoNotOptimize(table.count());
    }
}
BENCHMARK(BM_ReadLanguagesWithA500KeySection)->Unit(benchmark::kMicrosecond);

void BM_StartAndExitSettingsWithA500KeySection(benchmark::State &state)
{
    const QByteArray bytes = fileWithALargeLanguage();
    for (auto _ : state) {
        IniFile ini;
        ini.parse(bytes);
        Settings settings;
        settings.languages.ReadLanguages(ini);
        settings.ReadSettings(ini);
        settings.WriteSettings(ini);
        LanguageTable::WriteLangCodePage(ini);
        settings.languages.WriteLanguages(ini);
        benchmark::DoNotOptimize(ini.serialize().size());
    }
}
BENCHMARK(BM_StartAndExitSettingsWithA500KeySection)->Unit(benchmark::kMicrosecond);

} // namespace
