// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/EffectNames.h"

#include "document/RowEffects.h"
#include "settings/LanguageTable.h"

#include <array>

namespace tessivo {

namespace {

QString normalised(QString name)
{
    return name.toLower().replace(u'-', u' ').replace(u'_', u' ').simplified();
}

/// The place of an effect list among the three: 0 opening, 1 middle, 2 closing (any other kind).
size_t listOf(int kind)
{
    return kind == 0 ? 0 : kind == 1 ? 1 : 2;
}

} // namespace

const QStringList &effectNames(int kind)
{
    // Made once: every message names its rows' effects, and a written one all of them.
    static const std::array<QStringList, 3> names = [] {
        const LanguageRecord &english = builtinEnglish();
        std::array<QStringList, 3> made;
        for (int i = 0; i < effect::kOpenings; ++i)
            made[0] << fieldText(english.B[i]);
        for (int i = 0; i < effect::kMiddles; ++i)
            made[1] << fieldText(english.D[i]);
        for (int i = 0; i < effect::kClosings; ++i)
            made[2] << fieldText(english.E[i]);
        return made;
    }();
    return names[listOf(kind)];
}

std::optional<int> effectByName(const QString &name, int kind)
{
    static const std::array<QStringList, 3> normalisedNames = [] {
        std::array<QStringList, 3> made;
        for (int k = 0; k < 3; ++k)
            for (const QString &effect : effectNames(k))
                made[listOf(k)] << normalised(effect);
        return made;
    }();
    const QStringList &names = normalisedNames[listOf(kind)];
    bool number = false;
    const int index = name.trimmed().toInt(&number);
    if (number)
        return index >= 0 && index < names.size() ? std::optional<int>(index) : std::nullopt;
    const qsizetype found = names.indexOf(normalised(name));
    return found < 0 ? std::nullopt : std::optional<int>(int(found));
}

} // namespace tessivo
