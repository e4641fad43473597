// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How a settings file's lines read: a section header, a key's line, and whether a view
// shows part of a text's memory. The reading of the lines and their index share them.

#include <QString>
#include <QStringView>
#include <algorithm>
#include <functional>
#include <optional>

namespace tessivo::ini {

/// The section name of a "[name]" line, or nothing.
inline std::optional<QStringView> sectionName(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

/// The key of a "key=value" line, or nothing (comments and other lines).
inline std::optional<QStringView> keyName(QStringView line)
{
    // One pass to the equals sign: the key is what stands before it, less the spaces.
    const char16_t *begin = line.utf16();
    const char16_t *end = begin + line.size();
    const char16_t *first = begin;
    while (first != end && QChar::isSpace(*first))
        ++first;
    if (first != end && (*first == u';' || *first == u'['))
        return std::nullopt;
    const char16_t *equals = std::find(first, end, u'=');
    if (equals == end)
        return std::nullopt;
    const char16_t *last = equals;
    while (last != first && QChar::isSpace(last[-1]))
        --last;
    return QStringView(first, last);
}

/// Whether a view shows part of `text`'s memory (up to its capacity).
inline bool within(QStringView view, const QString &text)
{
    const std::less<const void *> before;
    const QChar *start = text.constData();
    return !view.isEmpty() && !before(view.data(), start) && before(view.data(), start + text.capacity());
}

} // namespace tessivo::ini
