// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/EffectNames.h"

#include "document/RowEffects.h"
#include "settings/LanguageTable.h"

namespace tessivo {

namespace {

QString normalised(QString name)
{
    return name.toLower().replace(u'-', u' ').replace(u'_', u' ').simplified();
}

} // namespace

QStringList effectNames(int kind)
{
    const LanguageRecord &english = builtinEnglish();
    QStringList names;
    const int count = kind == 0 ? effect::kOpenings : kind == 1 ? effect::kMiddles : effect::kClosings;
    for (int i = 0; i < count; ++i)
        names << (kind == 0 ? fieldText(english.B[i]) : kind == 1 ? fieldText(english.D[i]) : fieldText(english.E[i]));
    return names;
}

std::optional<int> effectByName(const QString &name, int kind)
{
    const QStringList names = effectNames(kind);
    bool number = false;
    const int index = name.trimmed().toInt(&number);
    if (number)
        return index >= 0 && index < names.size() ? std::optional<int>(index) : std::nullopt;
    const QString wanted = normalised(name);
    for (int i = 0; i < names.size(); ++i)
        if (normalised(names[i]) == wanted)
            return i;
    return std::nullopt;
}

} // namespace tessivo
