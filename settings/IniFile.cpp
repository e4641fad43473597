// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/IniFile.h"

#include "settings/AnsiCodePage.h"
#include "io/RegularFile.h"
#include "io/SafeWrite.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <limits>

namespace tessivo {
namespace {

/// The section name of a "[name]" line, or nothing.
std::optional<QStringView> sectionName(QStringView line)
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
std::optional<QStringView> keyName(QStringView line)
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

/// "a" "=" "b" in one allocation.
QString joined(QStringView key, QStringView value)
{
    QString line;
    line.reserve(key.size() + 1 + value.size());
    line.append(key).append(u'=').append(value);
    return line;
}

} // namespace

void IniFile::clear()
{
    lines_.clear();
    sections_.clear();
    sectionNames_ = {};
    lastSection_ = -1;
    lastSectionName_.clear();
    indexed_ = false;
    raw_.clear();
    eol_ = QStringLiteral("\r\n");
    encoding_ = Encoding::Utf16Le;
    codePage_ = 0;
}

IniFile::Status IniFile::load(const QString &path)
{
    clear();
    // A settings file is small; one that is not a regular file (a pipe, a folder) or
    // larger than any settings file could be counts as one that cannot be read, so it
    // is never replaced.
    const FileBytes file = readRegularFile(path, kLongestFile);
    switch (file.status) {
    case ReadStatus::Missing: return Status::Missing;
    case ReadStatus::Read: break;
    default: return Status::Unreadable;
    }
    if (file.cut)
        return Status::Unreadable;
    parse(file.bytes);
    return Status::Read;
}

void IniFile::parse(const QByteArray &bytes, int codePage)
{
    clear();
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        encoding_ = Encoding::Utf16Le;
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        text = decoder(bytes.mid(2, (bytes.size() - 2) & ~qsizetype(1)));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding_ = Encoding::Utf8Bom;
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8(bytes);
        if (!utf8.hasError()) {
            encoding_ = bytes.isEmpty() ? Encoding::Utf16Le : Encoding::Utf8;
        } else {
            // Neither UTF-16 nor UTF-8: a file in the code page of the user's language.
            // Its lines are kept as bytes too, so that what the program does not change
            // goes back exactly as it came.
            encoding_ = Encoding::Ansi;
            codePage_ = codePage != 0 ? codePage : ansiCodePage();
            text.clear();
            for (QByteArray line : bytes.split('\n')) {
                if (line.endsWith('\r'))
                    line.chop(1);
                raw_.push_back(line);
            }
            if (!raw_.empty() && raw_.back()->isEmpty())
                raw_.pop_back();  // the text ended with a line break
            for (const std::optional<QByteArray> &line : raw_)
                lines_.append(decodeCodePage(*line, codePage_));
        }
    }
    if (encoding_ == Encoding::Ansi) {
        const qsizetype firstBreak = bytes.indexOf('\n');
        eol_ = firstBreak == 0 || (firstBreak > 0 && bytes[firstBreak - 1] != '\r') ? QStringLiteral("\n")
                                                                                 : QStringLiteral("\r\n");
        return;
    }
    const qsizetype firstBreak = text.indexOf(u'\n');
    eol_ = (firstBreak > 0 && text[firstBreak - 1] == u'\r') || firstBreak < 0 ? QStringLiteral("\r\n")
                                                                            : QStringLiteral("\n");
    lines_ = text.split(u'\n');
    for (QString &line : lines_) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast();  // the text ended with a line break
}

QByteArray IniFile::serialize() const
{
    if (encoding_ != Encoding::Ansi)
        return serializeAs(encoding_);
    QByteArray bytes;
    const QByteArray eol = eol_.toLatin1();
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const std::optional<QByteArray> &raw = raw_[size_t(i)];
        if (raw) {
            bytes += *raw;
        } else {
            const std::optional<QByteArray> encoded = encodeCodePage(lines_[i], codePage_);
            // Text the code page cannot hold: the file becomes UTF-16LE rather than
            // losing characters to question marks.
            if (!encoded)
                return serializeAs(Encoding::Utf16Le);
            bytes += *encoded;
        }
        bytes += eol;
    }
    return bytes;
}

QByteArray IniFile::serializeAs(Encoding encoding) const
{
    QString text;
    for (const QString &line : lines_) {
        text += line;
        text += eol_;
    }
    QByteArray bytes;
    switch (encoding) {
    case Encoding::Utf16Le:
        bytes = QByteArray("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        break;
    case Encoding::Utf8Bom:
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        break;
    case Encoding::Utf8:
    case Encoding::Ansi:
        bytes = text.toUtf8();
        break;
    }
    return bytes;
}

bool IniFile::save(const QString &path) const
{
    return writeFileAtomically(path, serialize());
}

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
    return keyName(lines_[line]).value_or(QStringView());
}

int IniFile::addSection(QStringView name, int header) const
{
    const int place = int(sections_.size());
    const auto sameName = [this, name](int other) {
        return foldedEqual(*sectionName(lines_[sections_[size_t(other)].header]), name);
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
        const QString &line = lines_[i];
        if (const std::optional<QStringView> name = sectionName(line)) {
            current = addSection(*name, i);
            continue;
        }
        if (current < 0)
            continue;
        if (!QStringView(line).trimmed().isEmpty())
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
        return foldedEqual(*sectionName(lines_[sections_[size_t(place)].header]), name);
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

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    if (const std::optional<QStringView> view = valueView(section, key))
        return view->toString();
    return std::nullopt;
}

std::optional<QStringView> IniFile::valueView(const QString &section, const QString &key) const
{
    const Found found = find(section, key);
    if (found.keyLine < 0)
        return std::nullopt;
    return valueAt(found.keyLine);
}

QStringView IniFile::valueAt(int lineIndex) const
{
    const QString &line = lines_[lineIndex];
    QStringView text = QStringView(line).mid(line.indexOf(u'=') + 1);
    // Values end at a NUL character, as the profile functions read them.
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
        text.truncate(nul);
    text = text.trimmed();
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        text = text.mid(1, text.size() - 2);
    return text;
}

QStringView IniFile::cut(QStringView text, int maxChars)
{
    if (maxChars <= 0)
        return {};
    if (text.size() <= maxChars)
        return text;
    qsizetype keep = maxChars;
    if (text[keep - 1].isHighSurrogate())
        --keep;
    return text.left(keep);
}

QString IniFile::cut(const QString &text, int maxChars)
{
    return cut(QStringView(text), maxChars).toString();
}

void IniFile::readInto(const QString &section, const QString &key, char16_t *field, int size) const
{
    if (size <= 0)
        return;
    const QStringView text = cut(valueView(section, key).value_or(QStringView()), size - 1);
    // Whole blocks of memory: a language reads some thousand fields.
    if (!text.isEmpty())
        std::memcpy(field, text.utf16(), size_t(text.size()) * sizeof(char16_t));
    std::memset(field + text.size(), 0, size_t(size - text.size()) * sizeof(char16_t));
}

QString IniFile::readString(const QString &section, const QString &key, const QString &fallback,
                            int maxChars) const
{
    if (const std::optional<QStringView> view = valueView(section, key))
        return cut(*view, maxChars).toString();
    return cut(fallback, maxChars);
}

int IniFile::parseInt(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long number = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        number = number * 10 + (text[i].unicode() - u'0');
        if (number > (long long)std::numeric_limits<int>::max() + 1)
            number = (long long)std::numeric_limits<int>::max() + 1;
    }
    if (negative)
        number = -number;
    return int(std::clamp<long long>(number, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

uint32_t IniFile::parseUnsigned(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    uint64_t number = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        number = number * 10 + uint64_t(text[i].unicode() - u'0');  // wraps like the low 32 bits do
    return uint32_t(negative ? uint64_t(0) - number : number);
}

uint32_t IniFile::readUnsigned(const QString &section, const QString &key, uint32_t fallback) const
{
    const std::optional<QString> text = value(section, key);
    if (!text || text->isEmpty())
        return fallback;
    return parseUnsigned(*text);
}

int IniFile::readInt(const QString &section, const QString &key, int fallback) const
{
    const std::optional<QString> text = value(section, key);
    if (!text || text->isEmpty())
        return fallback;
    return parseInt(*text);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A line break in a value would split it into lines of their own.
    QString clean = value;
    if (clean.contains(u'\r') || clean.contains(u'\n'))
        clean.replace(u'\r', u' ').replace(u'\n', u' ');

    const Found found = find(section, key);
    if (found.keyLine >= 0) {
        // A value that stays the same leaves its line (and its bytes) as they are.
        if (valueAt(found.keyLine) == QStringView(clean))
            return;
        // The key keeps its place and name: the index stays as it is.
        const QString &line = lines_[found.keyLine];
        lines_[found.keyLine] = joined(QStringView(line).left(line.indexOf(u'=')).trimmed(), clean);
        if (encoding_ == Encoding::Ansi)
            raw_[size_t(found.keyLine)].reset();
        return;
    }
    const auto insert = [this](int at, const QString &line) {
        lines_.insert(at, line);
        // A line added at the end moves nothing the index knows.
        if (indexed_ && at + 1 < int(lines_.size()))
            shiftIndex(at);
        if (encoding_ == Encoding::Ansi)
            raw_.insert(raw_.begin() + at, std::nullopt);
    };
    // The index learns each new line as reading the file would take it. A key that
    // reads as a section header (a user's odd name) starts a section of its own: the
    // index is then made again at the next lookup.
    const auto learn = [this](int into, int at) {
        if (!indexed_ || into < 0)
            return;
        const QString &line = lines_[at];
        if (sectionName(line)) {
            indexed_ = false;
            return;
        }
        sections_[size_t(into)].lastLine = at;
        if (const std::optional<QStringView> name = keyName(line))
            addKey(into, *name, at);
    };
    const QString newLine = joined(key, clean);
    if (found.sectionLine >= 0) {
        const int at = found.lastLine + 1;
        insert(at, newLine);
        learn(indexed_ ? found.section : -1, at);
        return;
    }
    insert(int(lines_.size()), u'[' + section + u']');
    int added = -1;
    if (indexed_) {
        // The header's name as a reader finds it; a second section of a name is never read.
        const int header = int(lines_.size()) - 1;
        added = addSection(*sectionName(lines_[header]), header);
    }
    insert(int(lines_.size()), newLine);
    learn(added, int(lines_.size()) - 1);
}

} // namespace tessivo
