// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How a settings file's lines read: a section header, a key's line, and whether a view
// shows part of a text's memory. The reading of the lines and their index share them.

#include <QString>
#include <QStringView>
#include <algorithm>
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

/// A "key=value" line's key and where its equals sign is.
struct KeyLine {
    QStringView key;
    qsizetype equals = -1;
};

/// The key of a "key=value" line and its equals sign, or nothing (comments and other lines).
inline std::optional<KeyLine> keyLine(QStringView line)
{
    // The key is what stands before the first equals sign, less the spaces.
    const QStringView text = line.trimmed();
    if (text.isEmpty() || text.front() == u';' || text.front() == u'[')
        return std::nullopt;
    const qsizetype at = text.indexOf(u'=');
    if (at < 0)
        return std::nullopt;
    return KeyLine{text.first(at).trimmed(), (text.data() - line.data()) + at};
}

/// The key of a "key=value" line, or nothing (comments and other lines).
inline std::optional<QStringView> keyName(QStringView line)
{
    if (const std::optional<KeyLine> key = keyLine(line))
        return key->key;
    return std::nullopt;
}

/// The value after a line's first equals sign at `equals`: up to a NUL character, as
/// the profile functions read it, without the spaces around it and one pair of quotes.
inline QStringView valueAfter(QStringView line, qsizetype equals)
{
    QStringView text = line.sliced(equals + 1);
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
        text.truncate(nul);
    text = text.trimmed();
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        text = text.sliced(1, text.size() - 2);
    return text;
}

} // namespace tessivo::ini
