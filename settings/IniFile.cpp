// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/IniFile.h"
#include "settings/IniLines.h"

#include "settings/AnsiCodePage.h"
#include "io/RegularFile.h"
#include "io/SafeWrite.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <limits>

namespace tessivo {

using ini::keyName;
using ini::sectionName;

namespace {

constexpr QStringView kCrLf = u"\r\n";

/// Calls `line(start, length)` for each line of a file's bytes or text: a line ends at
/// '\n', a '\r' before it is not part of it, and a text that ends with a line break has
/// no empty line after it.
template <class Text, class OnLine>
void forEachLine(const Text &text, OnLine line)
{
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf('\n', start);
        const bool last = end < 0;
        const qsizetype next = last ? text.size() + 1 : end + 1;
        if (last)
            end = text.size();
        if (end > start && text[end - 1] == '\r')
            --end;
        if (!last || end > start)
            line(start, end - start);
        start = next;
    }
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
    linesAsRead_ = false;
    read_.clear();
    addedBlocks_.clear();
    addedFree_ = nullptr;
    addedRoom_ = 0;
    addedSize_ = 0;
    rawBytes_.clear();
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
    if (bytes.startsWith("\xFF\xFE")) {
        encoding_ = Encoding::Utf16Le;
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        read_ = decoder(QByteArrayView(bytes).sliced(2, (bytes.size() - 2) & ~qsizetype(1)));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding_ = Encoding::Utf8Bom;
        read_ = QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    } else if (QByteArrayView(bytes).isValidUtf8()) {
        read_ = QString::fromUtf8(bytes);
        encoding_ = bytes.isEmpty() ? Encoding::Utf16Le : Encoding::Utf8;
    } else {
        // Neither UTF-16 nor UTF-8: a file in the code page of the user's language. Its
        // lines are kept as bytes too, so that what the program does not change goes
        // back exactly as it came.
        encoding_ = Encoding::Ansi;
        codePage_ = codePage != 0 ? codePage : ansiCodePage();
        rawBytes_ = bytes;
        Line *line = makeRoomForLines(bytes.count('\n') + 1);
        forEachLine(bytes, [&line](qsizetype start, qsizetype length) { *line++ = Line::ofBytes(start, length); });
        lines_.resize(size_t(line - lines_.data()));
        decodeLines();
        linesAsRead_ = true;
        const qsizetype firstBreak = bytes.indexOf('\n');
        eol_ = firstBreak == 0 || (firstBreak > 0 && bytes[firstBreak - 1] != '\r') ? QStringLiteral("\n")
                                                                                 : QStringLiteral("\r\n");
        return;
    }
    const qsizetype firstBreak = read_.indexOf(u'\n');
    eol_ = (firstBreak > 0 && read_[firstBreak - 1] == u'\r') || firstBreak < 0 ? QStringLiteral("\r\n")
                                                                             : QStringLiteral("\n");
    Line *line = makeRoomForLines(read_.count(u'\n') + 1);
    const auto *text = reinterpret_cast<const char16_t *>(read_.constData());
    forEachLine(read_, [text, &line](qsizetype start, qsizetype length) { *line++ = Line::ofText(text + start, length); });
    lines_.resize(size_t(line - lines_.data()));
    linesAsRead_ = true;
}

void IniFile::decodeLines()
{
    // The text is the bytes decoded in runs: lines of ASCII as they are, and each run of
    // other lines in one conversion with the breaks between them, which stay one code
    // unit a byte (no character of these code pages takes a '\r' or '\n', and a cut lead
    // byte before one is marked alone), so each line reads as its bytes alone would.
    // Each line's text is followed in read_ by its break.
    const char *const data = rawBytes_.constData();
    const qsizetype total = rawBytes_.size();
    const size_t count = lines_.size();
    read_.clear();
    read_.reserve(total);
    if (decodesByteForByte(codePage_)) {
        // A code unit for each byte: each line's text lies where its bytes do.
        appendDecoded(read_, rawBytes_, codePage_);
        const auto *text = reinterpret_cast<const char16_t *>(read_.constData());
        for (Line &piece : lines_) {
            piece.text = text + piece.rawStart;
            piece.length = piece.rawLength;
        }
        return;
    }
    // The bytes after a line's own up to the next line's: its break.
    const auto between = [](const Line &piece, const Line &next) {
        return next.rawStart - piece.rawStart - piece.rawLength;
    };
    // The same for each line, the last one's up to the end.
    const auto breakAfter = [this, count, total, between](size_t k) {
        const Line &piece = lines_[k];
        return k + 1 < count ? between(piece, lines_[k + 1]) : total - piece.rawStart - piece.rawLength;
    };
    const auto ascii = [data](const Line &piece) {
        return QtPrivate::isAscii(QLatin1StringView(data + piece.rawStart, piece.rawLength));
    };
    for (size_t first = 0; first < count;) {
        const bool plain = ascii(lines_[first]);
        size_t last = first;
        while (last + 1 < count && ascii(lines_[last + 1]) == plain)
            ++last;
        const qsizetype from = lines_[first].rawStart;
        const qsizetype to = last + 1 < count ? lines_[last + 1].rawStart : total;
        const qsizetype start = read_.size();
        if (plain) {
            read_.append(QLatin1StringView(data + from, to - from));
            for (size_t k = first; k <= last; ++k)
                lines_[k].length = lines_[k].rawLength;
        } else if (!decodeRun(first, last, QByteArrayView(data + from, to - from), breakAfter)) {
            // A converter that saw other lines: each line is read alone.
            read_.truncate(start);
            for (size_t k = first; k <= last; ++k) {
                const Line &piece = lines_[k];
                const qsizetype before = read_.size();
                appendDecoded(read_, QByteArrayView(data + piece.rawStart, piece.rawLength), codePage_);
                lines_[k].length = read_.size() - before;
                read_.append(QLatin1StringView(data + piece.rawStart + piece.rawLength, breakAfter(k)));
            }
        }
        first = last + 1;
    }
    // Each line's text starts after the text and break of the line before it.
    if (count == 0)
        return;
    const auto *text = reinterpret_cast<const char16_t *>(read_.constData());
    lines_[0].text = text;
    for (Line *piece = lines_.data(), *const end = piece + count - 1; piece != end; ++piece)
        piece[1].text = piece->text + piece->length + between(*piece, piece[1]);
}

template <class BreakAfter>
bool IniFile::decodeRun(size_t first, size_t last, QByteArrayView bytes, BreakAfter breakAfter)
{
    qsizetype at = read_.size();
    appendDecoded(read_, bytes, codePage_);
    const qsizetype end = read_.size();
    const QStringView text(read_);
    for (size_t k = first; k < last; ++k) {
        // The line ends before the '\n' of its break, and a '\r' there if it has one.
        const qsizetype newline = text.indexOf(u'\n', at);
        const qsizetype gap = breakAfter(k);
        if (newline < 0 || newline - at < gap - 1 || (gap == 2 && text[newline - 1] != u'\r'))
            return false;
        lines_[k].length = newline - at - (gap - 1);
        at = newline + 1;
    }
    // The last line ends where the run's text does, less its break (and any bytes after
    // the last line of the file), and holds no line break of its own.
    const qsizetype length = end - at - breakAfter(last);
    if (length < 0 || text.sliced(at, length).contains(u'\n'))
        return false;
    lines_[last].length = length;
    return true;
}

IniFile::Line *IniFile::makeRoomForLines(qsizetype most)
{
    lines_.resize(size_t(most));
    return lines_.data();
}

QStringList IniFile::lines() const
{
    QStringList list;
    list.reserve(qsizetype(lines_.size()));
    for (int i = 0; i < int(lines_.size()); ++i)
        list.append(line(i).toString());
    return list;
}

QByteArray IniFile::serialize() const
{
    if (encoding_ != Encoding::Ansi)
        return serializeAs(encoding_);
    QByteArray bytes;
    bytes.reserve(rawBytes_.size() + addedSize_ * 2 + qsizetype(lines_.size()) * 2);
    const QByteArray eol = eol_.toLatin1();
    const bool crLf = eol_ == kCrLf;
    const size_t count = lines_.size();
    for (size_t i = 0; i < count; ++i) {
        const Line &piece = lines_[i];
        if (piece.rawStart >= 0) {
            bytes.append(QByteArrayView(rawBytes_).sliced(piece.rawStart, piece.rawLength));
            bytes += eol;
            continue;
        }
        // The lines of a block's copy lie one after another with "\r\n" between them: in
        // a file with these breaks, the lines that still do are encoded together.
        const char16_t *const start = piece.text;
        const char16_t *stop = start + piece.length;
        if (crLf) {
            while (lines_[i].rawLength == 1 && i + 1 < count && lines_[i + 1].rawStart < 0 &&
                   lines_[i + 1].text == stop + kCrLf.size()) {
                ++i;
                stop = lines_[i].text + lines_[i].length;
            }
        }
        if (!appendEncoded(bytes, QStringView(start, stop), codePage_)) {
            // Text the code page cannot hold: the file becomes UTF-16LE rather than
            // losing characters to question marks.
            return serializeAs(Encoding::Utf16Le);
        }
        bytes += eol;
    }
    // A file reads in its code page because its bytes are not UTF-8. Once the program
    // has written over the lines that made them so, bytes beyond ASCII would read as
    // UTF-8 at the next start, and the lines it kept would change their text: such a
    // file becomes UTF-16LE instead.
    if (!QtPrivate::isAscii(QLatin1StringView(bytes)) && QByteArrayView(bytes).isValidUtf8())
        return serializeAs(Encoding::Utf16Le);
    return bytes;
}

QByteArray IniFile::serializeAs(Encoding encoding) const
{
    // The lines and their breaks, copied as memory into the room they take.
    qsizetype size = 0;
    for (const Line &piece : lines_)
        size += piece.length + eol_.size();
    const auto copyText = [this](char16_t *out) {
        const auto *eol = reinterpret_cast<const char16_t *>(eol_.utf16());
        const size_t eolBytes = size_t(eol_.size()) * sizeof(char16_t);
        for (const Line &piece : lines_) {
            std::memcpy(out, piece.text, size_t(piece.length) * sizeof(char16_t));
            out += piece.length;
            std::memcpy(out, eol, eolBytes);
            out += eol_.size();
        }
    };
    if (encoding == Encoding::Utf16Le) {
        QByteArray bytes(2 + size * 2, Qt::Uninitialized);
        bytes[0] = '\xFF';
        bytes[1] = '\xFE';
        copyText(reinterpret_cast<char16_t *>(bytes.data() + 2));
        return bytes;
    }
    QString text(size, Qt::Uninitialized);
    copyText(reinterpret_cast<char16_t *>(text.data()));
    if (encoding == Encoding::Utf8Bom)
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return text.toUtf8();
}

IniFile::Line IniFile::addedLine(QStringView before, QStringView middle, QStringView after, qsizetype room)
{
    // A block too small for the line gives way to a new one, at least twice as large
    // as the last: a write never copies what came before it, and a piece of an earlier
    // line (a key kept from its line) stays where it is while it is copied.
    const qsizetype need = before.size() + middle.size() + after.size() + room;
    if (need > addedRoom_) {
        const qsizetype size = std::max(need, std::max<qsizetype>(4096, addedSize_));
        addedBlocks_.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(size)));
        addedFree_ = addedBlocks_.back().get();
        addedRoom_ = size;
    }
    const Line piece = Line::ofText(addedFree_, need);
    for (const QStringView part : {before, middle, after}) {
        if (!part.isEmpty())
            std::memcpy(addedFree_, part.utf16(), size_t(part.size()) * sizeof(char16_t));
        addedFree_ += part.size();
    }
    addedFree_ += room;
    addedRoom_ -= need;
    addedSize_ += need;
    return piece;
}

bool IniFile::save(const QString &path) const
{
    return writeFileAtomically(path, serialize());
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
    const QStringView line = this->line(lineIndex);
    return ini::valueAfter(line, line.indexOf(u'='));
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

int IniFile::parseInt(QStringView text)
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

uint32_t IniFile::parseUnsigned(QStringView text)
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
    const std::optional<QStringView> text = valueView(section, key);
    if (!text || text->isEmpty())
        return fallback;
    return parseUnsigned(*text);
}

int IniFile::readInt(const QString &section, const QString &key, int fallback) const
{
    const std::optional<QStringView> text = valueView(section, key);
    if (!text || text->isEmpty())
        return fallback;
    return parseInt(*text);
}

namespace {

bool hasLineBreak(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

/// A line break in a value would split it into lines of its own: each becomes a space.
void breaksToSpaces(char16_t *from, char16_t *to)
{
    std::replace_if(from, to, [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
}

/// A value with each line break a space, in `copy` when it had one.
QStringView oneLine(QStringView value, QString &copy)
{
    if (!hasLineBreak(value))
        return value;
    copy = value.toString();
    auto *text = reinterpret_cast<char16_t *>(copy.data());
    breaksToSpaces(text, text + copy.size());
    return copy;
}

} // namespace

void IniFile::replaceValue(int keyLine, QStringView value)
{
    // A value that stays the same leaves its line (and its bytes) as they are.
    if (valueAt(keyLine) == value)
        return;
    // The key keeps its place and name: the index stays as it is.
    const QStringView old = line(keyLine);
    linesAsRead_ = false;
    lines_[size_t(keyLine)] = addedLine(old.left(old.indexOf(u'=')).trimmed(), u"=", value);
}

void IniFile::insertLines(int at, const Line *pieces, int count)
{
    linesAsRead_ = false;
    // The first write makes room too for the lines an exit adds to a file that lacks its
    // sections (the two built-in languages are some 130), so that they go in without
    // another move of the rest; a file only read has none.
    constexpr size_t kRoomForWrites = 160;
    if (lines_.size() + size_t(count) > lines_.capacity())
        lines_.reserve(lines_.size() + size_t(count) + kRoomForWrites);
    lines_.insert(lines_.begin() + at, pieces, pieces + count);
    // Lines added at the end move nothing the index knows.
    if (indexed_ && at + count < int(lines_.size()))
        shiftIndex(at, count);
}

void IniFile::learnLine(int section, int at)
{
    // The index learns each new line as reading the file would take it. A key that reads
    // as a section header (a user's odd name) starts a section of its own: the index is
    // then made again at the next lookup.
    if (!indexed_ || section < 0)
        return;
    const QStringView line = this->line(at);
    if (sectionName(line)) {
        indexed_ = false;
        return;
    }
    SectionIndex &entry = sections_[size_t(section)];
    entry.lastLine = at;
    entry.end = std::max(entry.end, at + 1);
    if (const std::optional<QStringView> name = keyName(line))
        addKey(section, *name, at);
}

void IniFile::writeString(const QString &section, const QString &key, QStringView value)
{
    // A line break in a value would split it into lines of their own.
    QString copy;
    value = oneLine(value, copy);

    const Found found = find(section, key);
    if (found.keyLine >= 0) {
        replaceValue(found.keyLine, value);
        return;
    }
    if (found.sectionLine >= 0) {
        const int at = found.lastLine + 1;
        const Line piece = addedLine(key, u"=", value);
        insertLines(at, &piece, 1);
        learnLine(indexed_ ? found.section : -1, at);
        return;
    }
    const Line header = addedLine(u"[", section, u"]");
    insertLines(int(lines_.size()), &header, 1);
    int added = -1;
    if (indexed_) {
        // The header's name as a reader finds it; a second section of a name is never read.
        const int at = int(lines_.size()) - 1;
        added = addSection(*sectionName(line(at)), at);
        if (added >= 0)
            sections_[size_t(added)].keysIndexed = true;
    }
    const Line piece = addedLine(key, u"=", value);
    insertLines(int(lines_.size()), &piece, 1);
    learnLine(added, int(lines_.size()) - 1);
}

IniFile::Keys::Keys(std::vector<QString> names) : names_(std::move(names))
{
    // No spaces around a name, no equals sign or line break in it, not read as a comment
    // or a section header; no two the same without regard to case.
    plain_ = true;
    for (size_t k = 0; plain_ && k < names_.size(); ++k) {
        const QString &name = names_[k];
        plain_ = !name.isEmpty() && !name.front().isSpace() && !name.back().isSpace() && name.front() != u';' &&
                 name.front() != u'[' && !name.contains(u'=') && !name.contains(u'\r') && !name.contains(u'\n');
        for (size_t other = 0; plain_ && other < k; ++other)
            plain_ = !foldedEqual(names_[other], name);
    }
    hashes_.reserve(names_.size());
    for (const QString &name : names_)
        hashes_.push_back(foldedHash(name));
}

namespace {

/// A section name that a header "[name]" reads back as.
bool plainSectionName(const QString &section)
{
    return !section.contains(u']') && !section.contains(u'\r') && !section.contains(u'\n') &&
           section.trimmed().size() == section.size();
}

} // namespace

IniFile::SectionBlock::SectionBlock(const Keys &keys, const QStringView *values) : keys_(&keys)
{
    const std::vector<QString> &names = keys.names();
    qsizetype size = 0;
    for (size_t k = 0; k < names.size(); ++k)
        size += names[k].size() + 1 + values[k].size() + kCrLf.size();
    text_.reserve(size);
    for (size_t k = 0; k < names.size(); ++k) {
        if (k > 0)
            text_.append(kCrLf);
        qsizetype at = text_.size();
        text_.append(names[k]).append(u'=').append(values[k]);
        auto *chars = reinterpret_cast<char16_t *>(text_.data());
        breaksToSpaces(chars + at, chars + text_.size());
    }
    // The views are made once the text is whole: it never moves again.
    const auto *line = reinterpret_cast<const char16_t *>(text_.utf16());
    for (size_t k = 0; k < names.size(); ++k) {
        const qsizetype length = names[k].size() + 1 + values[k].size();
        lines_.emplace_back(line, length);
        values_.emplace_back(line + names[k].size() + 1, values[k].size());
        line += length + kCrLf.size();
    }
}

void IniFile::appendSection(const QString &section, const SectionBlock &block)
{
    // A copy of the block's text after the header, each line where it is in the block;
    // the keys are indexed when a look-up first asks for one.
    std::vector<Line> added(block.lines_.size() + 1);
    added[0] = addedLine(u"[", section, u"]");
    const char16_t *const copy = addedLine(block.text_, {}, {}).text;
    const auto *const from = reinterpret_cast<const char16_t *>(block.text_.utf16());
    const size_t count = block.lines_.size();
    for (size_t k = 0; k < count; ++k)
        added[k + 1] = Line::ofBlockText(copy + (block.lines_[k].utf16() - from), block.lines_[k].size(), true);
    // No break follows the last line: its text ends the copy.
    if (count > 0)
        added[count] = Line::ofBlockText(added[count].text, added[count].length, false);
    const int header = int(lines_.size());
    insertLines(header, added.data(), int(added.size()));
    const int made = addSection(*sectionName(line(header)), header);
    if (made >= 0)
        sections_[size_t(made)].end = int(lines_.size());
}

void IniFile::writeStrings(const QString &section, const SectionBlock &block)
{
    const Keys &keys = *block.keys_;
    if (!block.lines_.empty() && keys.plain()) {
        if (const int place = sectionIndex(section); place >= 0) {
            writeInto(place, keys, block.values_.data(), block.lines_.data());
            return;
        }
        if (plainSectionName(section)) {
            appendSection(section, block);
            return;
        }
    }
    writeStrings(section, keys, block.values_.data());
}

void IniFile::writeStrings(const QString &section, const Keys &keys, const QStringView *values)
{
    const std::vector<QString> &names = keys.names();
    const int count = int(names.size());
    const int place = keys.plain() ? sectionIndex(section) : -1;
    if (count == 0 || !keys.plain() || (place < 0 && !plainSectionName(section))) {
        for (int k = 0; k < count; ++k)
            writeString(section, names[size_t(k)], values[k]);
        return;
    }
    if (place < 0) {
        // A new section whose header reads back as its name goes to the end of the file
        // whole, its lines made in one piece.
        appendSection(section, SectionBlock(keys, values));
        return;
    }
    writeInto(place, keys, values, nullptr);
}

void IniFile::writeInto(int place, const Keys &keys, const QStringView *values, const QStringView *made)
{
    // A key the section holds takes its new value in place; the others go behind the
    // section's last line one after another, as single writes would put them, with one
    // move of the lines after them. Lines made beforehand hold no line break and are
    // copied as they are.
    const std::vector<QString> &names = keys.names();
    const size_t count = names.size();
    std::vector<Line> added;
    added.reserve(count);
    std::vector<size_t> addedKeys;
    addedKeys.reserve(count);
    indexKeys(place);
    for (size_t k = 0; k < count; ++k) {
        QString copy;
        const QStringView value = made ? values[k] : oneLine(values[k], copy);
        const int keyLine = keyLineIn(place, names[k], keys.hashes()[k]);
        if (keyLine >= 0) {
            replaceValue(keyLine, value);
        } else {
            added.push_back(made ? addedLine(made[k], {}, {}) : addedLine(names[k], u"=", value));
            addedKeys.push_back(k);
        }
    }
    if (added.empty())
        return;
    SectionIndex &entry = sections_[size_t(place)];
    const int at = entry.lastLine + 1;
    insertLines(at, added.data(), int(added.size()));
    entry.keys.reserve(int(added.size()));
    // The lines are plain keys: the index learns them by the names and hashes of the list,
    // without reading them again.
    const int last = at + int(added.size()) - 1;
    entry.lastLine = last;
    entry.end = std::max(entry.end, last + 1);
    for (size_t i = 0; i < added.size(); ++i)
        addKey(place, names[addedKeys[i]], keys.hashes()[addedKeys[i]], at + int(i));
}

} // namespace tessivo
