// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/Settings.h"

#include "settings/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace tessivo {
namespace {

// The only section these settings use; every key read or written below lives under it.
const QString kSet = QStringLiteral("Set");

/// A window size below 100 or above 1024 pixels becomes 100.
int windowSize(int value)
{
    // An out-of-range value falls back to the minimum instead of the nearer bound, so a stored
    // 2000 comes back as 100, not 1024, while 540 stays 540.
    return (value < settings::kWindowMin || value > settings::kWindowMax) ? settings::kWindowMin
                                                                          : value;
}

/// Longer paths than any file system allows are not taken from the file.
constexpr int kLongestPath = 4096;

/// The key of recent project k, 1 to kRecentProjects.
const QString &recentKey(int k)
{
    // Built once on first use; slot 0 stays empty so key k sits at index k, and callers may pass
    // only 1 to kRecentProjects.
    static const std::array<QString, Settings::kRecentProjects + 1> keys = [] {
        std::array<QString, Settings::kRecentProjects + 1> made;
        for (int i = 1; i <= Settings::kRecentProjects; ++i)
            made[size_t(i)] = QStringLiteral("RecentProject%1").arg(i);
        return made;
    }();
    return keys[size_t(k)];
}

} // namespace

Settings::Settings(QObject *parent) : QObject(parent) {}

void Settings::ReadSettings(const IniFile &ini)
{
    bUserFont = ini.readInt(kSet, QStringLiteral("bUserFont"), 1);
    // A missing or empty face leaves SysFont at the default it already holds.
    const QString face = ini.readString(kSet, QStringLiteral("SysFont"), {}, settings::kSysFontChars);
    if (!face.isEmpty())
        SysFont = face;
    // The file counts types from 1 while LedType counts from 0; subtracting in long long keeps the
    // smallest int from wrapping, and the clamp maps 3 to 2 (16LED) and 0, negatives or 9 to 0 or
    // 2.
    LedType = int(std::clamp<long long>((long long)ini.readInt(kSet, QStringLiteral("LedType"), 1) - 1, 0, 2));
    LedColor = ini.readUnsigned(kSet, QStringLiteral("LedColor"), 255);
    // These two are neither range-checked here nor written back by WriteSettings, so a user's line
    // such as LedGap11=9 survives unchanged.
    LedGap11 = ini.readInt(kSet, QStringLiteral("LedGap11"), settings::kGap11);
    LedScrW11 = ini.readInt(kSet, QStringLiteral("LedScrW11"), settings::kRowWidth11);
    const long long lang = (long long)ini.readInt(kSet, QStringLiteral("Lang"), 1) - 1;
    // Lang is 1-based: Lang=2 selects index 1, while 0 or anything past the table's count selects
    // index 0; this needs the table already filled.
    languages.setCurrentIndex(lang < 0 || lang >= languages.count() ? 0 : int(lang));
    MakeChrWndCx = windowSize(ini.readInt(kSet, QStringLiteral("MakeChrWndCx"), 540));
    MakeChrWndCy = windowSize(ini.readInt(kSet, QStringLiteral("MakeChrWndCy"), 360));
    LastFolder = ini.readString(kSet, QStringLiteral("LastFolder"), {}, kLongestPath);
    RecentProjects.clear();
    // Empty slots and repeats are skipped with order kept: keys a, empty, a give the single entry
    // a.
    for (int k = 1; k <= kRecentProjects; ++k) {
        const QString path = ini.readString(kSet, recentKey(k), {}, kLongestPath);
        if (!path.isEmpty() && !RecentProjects.contains(path))
            RecentProjects << path;
    }
    // Snapshots of what the file held, compared by WriteProjects so that unchanged project keys
    // are never rewritten.
    lastFolderRead_ = LastFolder;
    recentRead_ = RecentProjects;
}

void Settings::WriteSettings(IniFile &ini) const
{
    ini.writeString(kSet, QStringLiteral("bUserFont"), QString::number(bUserFont));
    ini.writeString(kSet, QStringLiteral("SysFont"), SysFont);
    // Written back 1-based, mirroring the subtraction in ReadSettings.
    ini.writeString(kSet, QStringLiteral("LedType"), QString::number(LedType + 1));
    ini.writeString(kSet, QStringLiteral("LedColor"), QString::number(LedColor));
    ini.writeString(kSet, QStringLiteral("Lang"), QString::number(languages.currentIndex() + 1));
    ini.writeString(kSet, QStringLiteral("MakeChrWndCx"), QString::number(MakeChrWndCx));
    ini.writeString(kSet, QStringLiteral("MakeChrWndCy"), QString::number(MakeChrWndCy));
    WriteProjects(ini);
}

void Settings::WriteProjects(IniFile &ini) const
{
    if (LastFolder != lastFolderRead_)
        ini.writeString(kSet, QStringLiteral("LastFolder"), LastFolder);
    if (RecentProjects != recentRead_) {
        // All keys are written even for a shorter list: with two projects, keys 3 to 5 get empty
        // values, which ReadSettings skips.
        for (int k = 1; k <= kRecentProjects; ++k)
            ini.writeString(kSet, recentKey(k), k <= RecentProjects.size() ? RecentProjects[k - 1] : QString());
    }
}

// To be called once the file holding WriteProjects' output has been saved, so the next call sees
// nothing new to write.
void Settings::projectsWritten()
{
    lastFolderRead_ = LastFolder;
    recentRead_ = RecentProjects;
}

void Settings::rememberProject(const QString &path)
{
    // Made absolute so a relative and an absolute spelling of one file end up as one entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QStringList recentBefore = RecentProjects;
    const QString folderBefore = LastFolder;
    // Removing first and then prepending moves a known project to the front instead of listing it
    // twice; the loop below trims the list to kRecentProjects.
    RecentProjects.removeAll(absolute);
    RecentProjects.prepend(absolute);
    while (RecentProjects.size() > kRecentProjects)
        RecentProjects.removeLast();
    LastFolder = QFileInfo(absolute).absolutePath();
    // Reopening the newest project from the same folder changes nothing and emits nothing.
    if (RecentProjects != recentBefore || LastFolder != folderBefore)
        emit projectsChanged();
}

void Settings::setLanguage(int index)
{
    const int before = languages.currentIndex();
    languages.setCurrentIndex(index);
    // Compared after the change because the table may replace the index, so an out-of-range index
    // while the first language is current emits nothing.
    if (languages.currentIndex() != before)
        emit languageChanged(languages.currentIndex());
}

SettingsLocation resolveSettingsLocation(const QString &moduleFolder)
{
    const QString libFolder = moduleFolder + QStringLiteral("/LIB");
    const QString libFile = libFolder + QStringLiteral("/Tessivo.ini");
    const QFileInfo lib(libFolder);
    // An installed copy (its LIB carries the marker the installation puts there) keeps
    // each user's settings apart, even when whoever runs it may write into LIB.
    const bool installed = QFileInfo::exists(libFolder + QStringLiteral("/") + QLatin1StringView(kInstalledMarker));
    // A writable LIB of a copy without the marker is both read and written.
    if (!installed && lib.isDir() && lib.isWritable())
        return {libFile, libFile};

    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require.
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    const QString folder = config + QStringLiteral("/Tessivo");
    // The result of mkpath is not checked here; a folder that cannot be made shows up only when
    // the file is written.
    QDir().mkpath(folder);
    const QString userFile = folder + QStringLiteral("/Tessivo.ini");
    // A user's first run reads LIB's copy as the starting values but writes to the user's own
    // file, which later runs then read.
    if (!QFileInfo::exists(userFile) && QFileInfo::exists(libFile))
        return {libFile, userFile};
    return {userFile, userFile};
}

} // namespace tessivo
