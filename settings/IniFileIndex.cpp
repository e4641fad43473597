// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The index of a settings file's sections and keys.

#include "settings/IniFile.h"
#include "settings/IniLines.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace tessivo {

using ini::keyName;
using ini::sectionName;

namespace {

/// Each ASCII code unit without its case, looked up rather than compared: names are
/// hashed and compared a code unit at a time.
constexpr std::array<char16_t, 128> kAsciiFolded = [] {
    std::array<char16_t, 128> table{};
    for (char16_t c = 0; c < 128; ++c)
        table[c] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    return table;
}();

constexpr char16_t asciiFolded(char16_t c)
{
    return kAsciiFolded[c];
}

/// The first code units that show a line is no section header: ASCII beyond the space
/// but '['. Any other may be (a space before it) or is (0x80 stands for all beyond ASCII).
constexpr std::array<bool, 0x81> kNoHeaderStart = [] {
    std::array<bool, 0x81> table{};
    for (char16_t c = u'!'; c < 0x7F; ++c)
        table[c] = c != u'[';
    return table;
}();

} // namespace

namespace {

/// A hash of code units four at a time, each with its 0x20 bit set: a capital ASCII
/// letter hashes as its small one (a few signs share a hash too, which the comparison
/// after the hash tells apart).
uint32_t wordHash(const char16_t *c, qsizetype size)
{
    constexpr uint64_t kSmall = 0x0020002000200020u;
    constexpr uint64_t kPrime = 0x100000001B3u;
    uint64_t hash = 0xCBF29CE484222325u ^ uint64_t(size);
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        uint64_t word;
        std::memcpy(&word, c + i, sizeof word);
        hash = (hash ^ (word | kSmall)) * kPrime;
        hash ^= hash >> 29;
    }
    uint64_t tail = 0;
    if (i < size)
        std::memcpy(&tail, c + i, size_t(size - i) * sizeof(char16_t));
    hash = (hash ^ (tail | kSmall)) * kPrime;
    return uint32_t(hash ^ hash >> 32);
}

} // namespace

uint32_t IniFile::foldedHash(QStringView name)
{
    // The names a settings file holds are nearly always ASCII, hashed as they are; any
    // other name is first folded a code point at a time as a case-insensitive comparison
    // folds it, so that names it finds equal hash alike.
    if (QtPrivate::isAscii(name))
        return wordHash(name.utf16(), name.size());
    std::u16string folded;
    folded.reserve(size_t(name.size()));
    const char16_t *c = name.utf16();
    const char16_t *end = c + name.size();
    while (c != end) {
        char32_t code = *c++;
        if (QChar::isHighSurrogate(code) && c != end && QChar::isLowSurrogate(*c))
            code = QChar::surrogateToUcs4(char16_t(code), *c++);
        code = QChar::toCaseFolded(code);
        if (QChar::requiresSurrogates(code)) {
            folded.push_back(QChar::highSurrogate(code));
            folded.push_back(QChar::lowSurrogate(code));
        } else {
            folded.push_back(char16_t(code));
        }
    }
    return wordHash(folded.data(), qsizetype(folded.size()));
}

bool IniFile::foldedEqual(QStringView a, QStringView b)
{
    if (a.size() == b.size()) {
        // A name is nearly always asked for as it is written.
        if (a.isEmpty() || std::memcmp(a.utf16(), b.utf16(), size_t(a.size()) * sizeof(char16_t)) == 0)
            return true;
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
        if (slot.numberPlusOne == 0)
            return -1;
        if (slot.hash == hash && sameName(slot.numberPlusOne - 1))
            return slot.numberPlusOne - 1;
    }
}

void IniFile::NameTable::reserve(int more)
{
    // At most half full, so that a probe ends soon at an empty slot.
    const size_t need = size_t(count_ + more) * 2;
    if (need <= slots_.size())
        return;
    size_t size = std::max<size_t>(16, slots_.size() * 2);
    while (size < need)
        size *= 2;
    std::vector<Slot> old(size);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot &slot : old) {
        if (slot.numberPlusOne == 0)
            continue;
        size_t i = slot.hash & mask;
        while (slots_[i].numberPlusOne != 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

template <class SameName>
int IniFile::NameTable::add(uint32_t hash, int number, SameName sameName)
{
    reserve(1);
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    for (; slots_[i].numberPlusOne != 0; i = (i + 1) & mask)
        if (slots_[i].hash == hash && sameName(slots_[i].numberPlusOne - 1))
            return slots_[i].numberPlusOne - 1;
    slots_[i] = {hash, number + 1};
    ++count_;
    return number;
}

void IniFile::NameTable::shift(int at, int count)
{
    for (Slot &slot : slots_)
        if (slot.numberPlusOne > at)
            slot.numberPlusOne += count;
}

QStringView IniFile::keyOn(int line) const
{
    return keyName(this->line(line)).value_or(QStringView());
}

int IniFile::addSection(QStringView name, int header) const
{
    const int place = int(sections_.size());
    const auto sameName = [this, name](int other) { return foldedEqual(sections_[size_t(other)].name, name); };
    // A second section of a name ends the first; lookups never read it.
    if (sectionNames_.add(foldedHash(name), place, sameName) != place)
        return -1;
    SectionIndex &section = sections_.emplace_back();
    section.name = name;
    section.header = section.lastLine = header;
    section.end = header + 1;
    return place;
}

void IniFile::addKey(int section, QStringView name, int line) const
{
    addKey(section, name, foldedHash(name), line);
}

void IniFile::addKey(int section, QStringView name, uint32_t hash, int line) const
{
    sections_[size_t(section)].keys.add(hash, line, [this, name](int other) { return foldedEqual(keyOn(other), name); });
}

int IniFile::keyLineIn(int section, QStringView key, uint32_t hash) const
{
    return sections_[size_t(section)].keys.find(hash, [this, key](int line) { return foldedEqual(keyOn(line), key); });
}

void IniFile::indexHeader(int i, int &current) const
{
    if (const std::optional<QStringView> name = sectionName(line(i))) {
        if (current >= 0)
            sections_[size_t(current)].end = i;
        current = addSection(*name, i);
    }
}

int IniFile::indexHeadersAsRead() const
{
    // A header's first character that is not a space is '[': the text is searched for
    // each '[' (a search of the library, quicker than a look at each line), and the line
    // it is on, found among the lines by where they start, is read as a header may be.
    int current = -1;
    const QStringView text(read_);
    const Line *const first = lines_.data();
    const Line *const end = first + lines_.size();
    if (first == end)
        return current;
    const Line *from = first;
    for (qsizetype at = text.indexOf(u'['); at >= 0;) {
        const char16_t *const bracket = text.utf16() + at;
        const Line *const on =
            std::upper_bound(from, end, bracket, [](const char16_t *c, const Line &piece) { return c < piece.text; }) - 1;
        indexHeader(int(on - first), current);
        // The next '[' worth a look is on a later line.
        from = on + 1;
        if (from == end)
            break;
        at = text.indexOf(u'[', from->text - text.utf16());
    }
    return current;
}

void IniFile::buildIndex() const
{
    if (indexed_)
        return;
    sections_.clear();
    sectionNames_ = {};
    lastSection_ = -1;
    // Only the headers: a section's keys wait for the first look-up of one of them.
    int current = -1;
    const int count = int(lines_.size());
    if (linesAsRead_) {
        current = indexHeadersAsRead();
    } else {
        for (int i = 0; i < count; ++i) {
            // A header's first character that is not a space is '['; most lines show by
            // their first code unit (ASCII beyond the space, or none) that they are none.
            const Line &piece = lines_[size_t(i)];
            if (piece.length == 0 || kNoHeaderStart[std::min<size_t>(piece.text[0], 0x80)])
                continue;
            indexHeader(i, current);
        }
    }
    if (current >= 0)
        sections_[size_t(current)].end = count;
    indexed_ = true;
}

void IniFile::indexKeys(int place) const
{
    SectionIndex &section = sections_[size_t(place)];
    if (section.keysIndexed)
        return;
    section.keysIndexed = true;
    section.lastLine = section.header;
    // Room for a key on each line, up to a size any section of keys has: a long run of
    // blank or damaged lines grows the table no more than its keys do.
    section.keys.reserve(std::min(section.end - section.header - 1, 1024));
    for (int i = section.header + 1; i < section.end; ++i) {
        const QStringView line = this->line(i);
        if (line.trimmed().isEmpty())
            continue;
        section.lastLine = i;
        if (const std::optional<QStringView> key = keyName(line))
            addKey(place, *key, i);
    }
}

void IniFile::shiftIndex(int at, int count)
{
    for (SectionIndex &section : sections_) {
        if (section.header >= at)
            section.header += count;
        if (section.end >= at)
            section.end += count;
        if (section.lastLine >= at)
            section.lastLine += count;
        if (section.keysIndexed)
            section.keys.shift(at, count);
    }
}

int IniFile::sectionIndex(const QString &name) const
{
    buildIndex();
    // A reader asks for the keys of one section one after another, by the same string.
    if (lastSection_ >= 0 && name.constData() == lastSectionName_.constData() &&
        name.size() == lastSectionName_.size())
        return lastSection_;
    const int found = sectionIndex(QStringView(name));
    if (found >= 0) {
        // The copy shares the caller's text, so the same address is the same name.
        lastSectionName_ = name;
        lastSection_ = found;
    }
    return found;
}

int IniFile::sectionIndex(QStringView name) const
{
    buildIndex();
    return sectionNames_.find(foldedHash(name),
                              [this, name](int place) { return foldedEqual(sections_[size_t(place)].name, name); });
}

int IniFile::sectionLinesAre(QStringView section, std::span<const SectionBlock *const> blocks) const
{
    const int place = sectionIndex(section);
    if (place < 0)
        return -1;
    const SectionIndex &entry = sections_[size_t(place)];
    const size_t count = size_t(entry.end - entry.header - 1);
    const Line *const first = lines_.data() + entry.header + 1;
    for (size_t c = 0; c < blocks.size(); ++c) {
        const SectionBlock &block = *blocks[c];
        const std::span<const QStringView> lines = block.lines_;
        if (lines.size() != count)
            continue;
        if (count == 0)
            return int(c);
        if (linesAsRead_) {
            // The lines as read lie one after another in the text, a line break of one
            // or two code units after each; the block's lines have "\r\n" between them.
            // The same span of text with the same line count is the same lines: each of
            // the span's '\n' ends a line, and the '\r' before it is no part of one.
            const Line &last = first[count - 1];
            const qsizetype span = last.text + last.length - first->text;
            const qsizetype size = block.text_.size();
            if (span == size) {
                if (std::memcmp(first->text, block.text_.utf16(), size_t(size) * sizeof(char16_t)) == 0)
                    return int(c);
                continue;
            }
            // Breaks of one code unit each at least: no such span holds the block's lines.
            if (span > size || span < size - qsizetype(count - 1))
                continue;
        }
        // Most blocks differ in their first line, and a whole line at a time is compared
        // as memory (an empty line's text may be no memory at all).
        const Line *piece = first;
        const QStringView *line = lines.data();
        const QStringView *const end = line + count;
        for (; line != end; ++line, ++piece)
            if (piece->length != line->size() ||
                (piece->length != 0 &&
                 std::memcmp(piece->text, line->utf16(), size_t(piece->length) * sizeof(char16_t)) != 0))
                break;
        if (line == end)
            return int(c);
    }
    return -1;
}

IniFile::Found IniFile::find(const QString &section, const QString &key) const
{
    Found found;
    found.section = sectionIndex(section);
    if (found.section < 0)
        return found;
    indexKeys(found.section);
    const SectionIndex &entry = sections_[size_t(found.section)];
    found.sectionLine = entry.header;
    found.lastLine = entry.lastLine;
    found.keyLine = keyLineIn(found.section, key, foldedHash(key));
    return found;
}

} // namespace tessivo
