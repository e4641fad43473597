// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "glyphs/FontList.h"

#include <QFontDatabase>
#include <QList>
#include <QSet>
#include <algorithm>
#include <mutex>

namespace tessivo {

QString CFontInfo::displayText() const
{
    // With no script this gives just the name. Otherwise the script follows in brackets, as in
    // "Name (Latin)".
    return script.isEmpty() ? name : name + QStringLiteral(" (") + script + QLatin1Char(')');
}

std::vector<CFontInfo> buildFontList(const std::vector<FontReport> &reports, uint8_t pitchAndFamilyFilter)
{
    // The first report of each name, by the text the list shows; of texts that are the
    // same, the later report first. Sorted once: a machine may have many hundreds of
    // families.
    std::vector<std::pair<QString, const FontReport *>> kept;
    QSet<QString> names;
    // The low nibble holds the pitch and the high nibble the family, and a nibble of 0 accepts
    // anything. For example, a filter of 0x01 keeps only fixed-pitch reports, whatever their
    // family bits.
    const int pitchFilter = pitchAndFamilyFilter & 0x0F, familyFilter = pitchAndFamilyFilter & 0xF0;
    for (const FontReport &font : reports) {
        if (font.charSet == charset::kMac)
            continue;
        if (pitchFilter != 0 && pitchFilter != (font.pitchAndFamily & 0x0F))
            continue;
        if (familyFilter != 0 && familyFilter != (font.pitchAndFamily & 0xF0))
            continue;
        // The name test is case-sensitive, so "Arial" and "arial" are both kept.
        if (names.contains(font.name) || font.name.startsWith(QLatin1Char('@')))
            continue;
        names.insert(font.name);
        kept.emplace_back(font.displayText(), &font);
    }
    // The reversal must come before the stable sort, which keeps that reversed order among equal
    // texts.
    std::reverse(kept.begin(), kept.end());
    std::stable_sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) {
        // Comparing by code units puts every uppercase letter before lowercase, so "Zeta" sorts
        // ahead of "alpha".
        return QString::compare(a.first, b.first, Qt::CaseSensitive) < 0;
    });
    std::vector<CFontInfo> list;
    list.reserve(kept.size());
    // The kept pointers point into `reports`, so each one is copied out before this call returns.
    for (const auto &entry : kept)
        list.push_back(*entry.second);
    return list;
}

namespace {

uint8_t charSetOf(const QList<QFontDatabase::WritingSystem> &systems)
{
    // Symbol applies only when it is the sole writing system. The order of the tests decides the
    // rest, so a font listing both Latin and Japanese becomes kAnsi.
    if (systems.contains(QFontDatabase::Symbol) && systems.size() == 1)
        return charset::kSymbol;
    if (systems.contains(QFontDatabase::Latin))
        return charset::kAnsi;
    if (systems.contains(QFontDatabase::SimplifiedChinese))
        return charset::kGb2312;
    if (systems.contains(QFontDatabase::TraditionalChinese))
        return charset::kBig5;
    if (systems.contains(QFontDatabase::Japanese))
        return charset::kShiftJis;
    if (systems.contains(QFontDatabase::Korean))
        return charset::kHangul;
    return charset::kDefault;
}

} // namespace

std::vector<FontReport> installedFonts()
{
    std::vector<FontReport> reports;
    for (const QString &family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        FontReport report;
        report.name = family;
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        report.charSet = charSetOf(systems);
        // The script is named after the first writing system reported. A family with none keeps an
        // empty script.
        if (!systems.isEmpty())
            report.script = QFontDatabase::writingSystemName(systems.constFirst());
        // Only the pitch bits are set here and the family nibble stays 0. As a result, only a
        // family filter of 0 keeps these reports.
        report.pitchAndFamily = QFontDatabase::isFixedPitch(family) ? pitch::kFixed : pitch::kVariable;
        report.fontType = QFontDatabase::isSmoothlyScalable(family) ? fonttype::kTrueType : fonttype::kRaster;
        reports.push_back(report);
    }
    return reports;
}

std::optional<QString> matchFamily(const QString &name, const QStringList &families)
{
    // A name that trims to empty matches nothing, even if `families` holds an empty entry.
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    // The family as named, or one foundry's copy of it ("Nimbus Sans [urw]").
    for (const QString &family : families)
        if (family.compare(wanted, Qt::CaseInsensitive) == 0)
            return family;
    for (const QString &family : families) {
        // The exact-match pass runs first, so an exact family wins over a foundry copy listed
        // earlier. `bracket > 0` requires some name before " [". For example, "nimbus sans" finds
        // "Nimbus Sans [urw]".
        const qsizetype bracket = family.indexOf(QStringLiteral(" ["));
        if (bracket > 0 && family.endsWith(u']') && family.left(bracket).compare(wanted, Qt::CaseInsensitive) == 0)
            return family;
    }
    return std::nullopt;
}

std::optional<QString> installedFamily(const QString &name)
{
    return matchFamily(name, QFontDatabase::families());
}

std::shared_ptr<const std::vector<CFontInfo>> acquireFontList()
{
    static std::mutex lock;
    // Only a weak reference is kept, so the list is freed when its last holder lets go. The next
    // call then rebuilds it from the fonts installed at that time.
    static std::weak_ptr<const std::vector<CFontInfo>> shared;
    // The lock makes concurrent first calls share one build instead of each making its own.
    const std::lock_guard guard(lock);
    if (auto list = shared.lock())
        return list;
    // A filter of 0 keeps every pitch and family.
    auto list = std::make_shared<const std::vector<CFontInfo>>(buildFontList(installedFonts(), 0));
    shared = list;
    return list;
}

} // namespace tessivo
