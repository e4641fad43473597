// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main/DialogTexts.h"

#include <QDir>
#include <QFileInfo>

#include "rows/LedType.h"

#include <QLocale>
#include <QStringList>

namespace tessivo {

// The type goes through clampLedType before it picks one of the language's L texts. Each "[b]"
// becomes two line feeds, so "First[b]Second" shows as two paragraphs with a blank line between
// them.
QString noteText(const LanguageRecord &language, int ledType)
{
    QString text = fieldText(language.L[clampLedType(ledType)]);
    text.replace(QStringLiteral("[b]"), QStringLiteral("\n\n"));
    return text;
}

QString ledTypeCaption(const QString &current, int ledCount)
{
    // Only the text before the first line feed is kept, so a second call replaces the old count
    // line instead of adding another. For example, "LedType\n(7Led)" with 16 becomes
    // "LedType\n(16Led)".
    const qsizetype lineFeed = current.indexOf(QLatin1Char('\n'));
    const QString head = lineFeed < 0 ? current : current.left(lineFeed);
    return head + QStringLiteral("\n(%1Led)").arg(ledCount);
}

QString ownText(const LanguageRecord &language, const char *english, const char16_t *chinese)
{
    return speaksChinese(language) ? QString::fromUtf16(chinese) : QString::fromUtf8(english);
}

QString recentProjectText(const QString &path, const QString &home)
{
    constexpr qsizetype kLongestFolder = 40;
    const QFileInfo file(path);
    QString folder = QDir::toNativeSeparators(file.absolutePath());
    const QString nativeHome = QDir::toNativeSeparators(home);
    // Home must match a whole folder: equal to it, or followed by a separator. This keeps
    // "/home/u" from shortening "/home/u2/x".
    if (!home.isEmpty() && (folder == nativeHome || folder.startsWith(nativeHome + QDir::separator())))
        folder = QStringLiteral("~") + folder.mid(nativeHome.size());
    if (folder.size() > kLongestFolder) {
        // With the limit 40, head is 19 and tail is 20, so a 50-character folder becomes 19
        // characters, the ellipsis, and the last 20: 40 in all.
        const qsizetype head = (kLongestFolder - 1) / 2, tail = kLongestFolder - 1 - head;
        folder = folder.left(head) + QChar(0x2026) + folder.right(tail);
    }
    return QStringLiteral("%1 (%2)").arg(file.fileName(), folder);
}

QString fileDialogFolder(const QString &lastFolder, const QString &documents, const QString &home)
{
    // Empty entries are skipped before QFileInfo sees them, because an empty path would stand for
    // the working directory. Home is the answer even when it fails the test.
    for (const QString &folder : {lastFolder, documents, home})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return home;
}

QString windowTitleFor(const QString &caption, const QString &projectPath)
{
    if (projectPath.isEmpty())
        return caption + QStringLiteral("[*]");
    // With a project open, the caption is trimmed and follows a dash, as in "message.LDAT[*] —
    // Caption".
    return QFileInfo(projectPath).fileName() + QStringLiteral("[*] \u2014 ") + caption.trimmed();
}

} // namespace tessivo
