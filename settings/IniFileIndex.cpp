// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The index of a settings file's sections and keys.

#include "settings/IniFile.h"
#include "settings/IniLines.h"

#include <algorithm>

namespace tessivo {

using ini::keyName;
using ini::sectionName;

namespace {

/// A code unit of ASCII without its case; others as they are.
constexpr char16_t asciiFolded(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

uint32_t IniFile::foldedHash(QStringView name)
{
    // Each code point without its case, as a case-insensitive comparison sees it; the
    // names a settings file holds are nearly always ASCII, folded here without a call.
    uint32_t hash = 2166136261u;
    const char16_t *c = name.utf16();
    const char16_t *end = c + name.size();
    while (c != end) {
        char32_t code = *c++;
        if (code < 0x80) {
            code = asciiFolded(char16_t(code));
        } else {
            if (QChar::isHighSurrogate(code) && c != end && QChar::isLowSurrogate(*c))
                code = QChar::surrogateToUcs4(char16_t(code), *c++);
            code = QChar::toCaseFolded(code);
        }
        hash = (hash ^ uint32_t(code)) * 16777619u;
    }
    return hash;
}

bool IniFile::foldedEqual(QStringView a, QStringView b)
{
    if (a.size() == b.size()) {
        const char16_t *x = a.utf16();
        const char16_t *y = b.utf16();
        qsizetype i = 0;
        // ASCII compared here; the first code unit beyond it leaves the rest to Qt.
        for (; i < a.size() && (x[i] | y[i]) < 0x80; ++i)
            if (asciiFolded(x[i]) != asciiFolded(y[i]))
                return false;
        if (i == a.size())
            return true;
    }
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

template <class SameName>
int IniFile::NameTable::find(uint32_t hash, SameName sameName) const
{
    if (slots_.empty())
        return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = slots_[i];
        if (slot.number < 0)
            return -1;
        if (slot.hash == hash && sameName(slot.number))
            return slot.number;
    }
}

template <class SameName>
int IniFile::NameTable::add(uint32_t hash, int number, SameName sameName)
{
    // At most half full, so that a probe ends soon at an empty slot.
    if (size_t(count_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old(std::max<size_t>(16, slots_.size() * 2));
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot &slot : old) {
            if (slot.number < 0)
                continue;
            size_t i = slot.hash & mask;
            while (slots_[i].number >= 0)
                i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    for (; slots_[i].number >= 0; i = (i + 1) & mask)
        if (slots_[i].hash == hash && sameName(slots_[i].number))
            return slots_[i].number;
    slots_[i] = {hash, number};
    ++count_;
    return number;
}

void IniFile::NameTable::shift(int at)
{
    for (Slot &slot : slots_)
        if (slot.number >= at)
            ++slot.number;
}

QStringView IniFile::keyOn(int line) const
{
    return keyName(this->line(line)).value_or(QStringView());
}

int IniFile::addSection(QStringView name, int header) const
{
    const int place = int(sections_.size());
    const auto sameName = [this, name](int other) {
        return foldedEqual(*sectionName(line(sections_[size_t(other)].header)), name);
    };
    // A second section of a name ends the first; lookups never read it.
    if (sectionNames_.add(foldedHash(name), place, sameName) != place)
        return -1;
    SectionIndex &section = sections_.emplace_back();
    section.header = section.lastLine = header;
    return place;
}

void IniFile::addKey(int section, QStringView name, int line) const
{
    sections_[size_t(section)].keys.add(foldedHash(name), line,
                                        [this, name](int other) { return foldedEqual(keyOn(other), name); });
}

void IniFile::buildIndex() const
{
    if (indexed_)
        return;
    sections_.clear();
    sectionNames_ = {};
    lastSection_ = -1;
    int current = -1;
    for (int i = 0; i < int(lines_.size()); ++i) {
        const QStringView line = this->line(i);
        if (const std::optional<QStringView> name = sectionName(line)) {
            current = addSection(*name, i);
            continue;
        }
        if (current < 0)
            continue;
        if (!line.trimmed().isEmpty())
            sections_[size_t(current)].lastLine = i;
        if (const std::optional<QStringView> key = keyName(line))
            addKey(current, *key, i);
    }
    indexed_ = true;
}

void IniFile::shiftIndex(int at)
{
    for (SectionIndex &section : sections_) {
        if (section.header >= at)
            ++section.header;
        if (section.lastLine >= at)
            ++section.lastLine;
        section.keys.shift(at);
    }
}

int IniFile::sectionIndex(const QString &name) const
{
    buildIndex();
    // A reader asks for the keys of one section one after another, by the same string.
    if (lastSection_ >= 0 && name.constData() == lastSectionName_.constData() &&
        name.size() == lastSectionName_.size())
        return lastSection_;
    const int found = sectionNames_.find(foldedHash(name), [this, &name](int place) {
        return foldedEqual(*sectionName(line(sections_[size_t(place)].header)), name);
    });
    if (found >= 0) {
        // The copy shares the caller's text, so the same address is the same name.
        lastSectionName_ = name;
        lastSection_ = found;
    }
    return found;
}

IniFile::Found IniFile::find(const QString &section, const QString &key) const
{
    Found found;
    found.section = sectionIndex(section);
    if (found.section < 0)
        return found;
    const SectionIndex &entry = sections_[size_t(found.section)];
    found.sectionLine = entry.header;
    found.lastLine = entry.lastLine;
    found.keyLine = entry.keys.find(foldedHash(key), [this, &key](int line) { return foldedEqual(keyOn(line), key); });
    return found;
}

} // namespace tessivo
