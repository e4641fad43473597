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
using ini::within;

namespace {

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
    read_.clear();
    added_.clear();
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
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        read_ = utf8(bytes);
        if (!utf8.hasError()) {
            encoding_ = bytes.isEmpty() ? Encoding::Utf16Le : Encoding::Utf8;
        } else {
            // Neither UTF-16 nor UTF-8: a file in the code page of the user's language.
            // Its lines are kept as bytes too, so that what the program does not change
            // goes back exactly as it came.
            encoding_ = Encoding::Ansi;
            codePage_ = codePage != 0 ? codePage : ansiCodePage();
            read_.clear();
            read_.reserve(bytes.size());
            rawBytes_ = bytes;
            forEachLine(bytes, [this, &bytes](qsizetype start, qsizetype length) {
                Line &line = lines_.emplace_back();
                line.rawStart = start;
                line.rawLength = length;
                line.start = read_.size();
                appendDecoded(read_, QByteArrayView(bytes).sliced(start, length), codePage_);
                line.length = read_.size() - line.start;
            });
            const qsizetype firstBreak = bytes.indexOf('\n');
            eol_ = firstBreak == 0 || (firstBreak > 0 && bytes[firstBreak - 1] != '\r') ? QStringLiteral("\n")
                                                                                     : QStringLiteral("\r\n");
            return;
        }
    }
    const qsizetype firstBreak = read_.indexOf(u'\n');
    eol_ = (firstBreak > 0 && read_[firstBreak - 1] == u'\r') || firstBreak < 0 ? QStringLiteral("\r\n")
                                                                             : QStringLiteral("\n");
    forEachLine(read_, [this](qsizetype start, qsizetype length) { lines_.push_back({start, length}); });
}

QStringView IniFile::line(int i) const
{
    const Line &piece = lines_[size_t(i)];
    return QStringView(piece.added ? added_ : read_).mid(piece.start, piece.length);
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
    bytes.reserve(rawBytes_.size() + added_.size() * 2 + qsizetype(lines_.size()) * 2);
    const QByteArray eol = eol_.toLatin1();
    for (int i = 0; i < int(lines_.size()); ++i) {
        const Line &piece = lines_[size_t(i)];
        if (piece.rawStart >= 0) {
            bytes.append(QByteArrayView(rawBytes_).sliced(piece.rawStart, piece.rawLength));
        } else if (!appendEncoded(bytes, line(i), codePage_)) {
            // Text the code page cannot hold: the file becomes UTF-16LE rather than
            // losing characters to question marks.
            return serializeAs(Encoding::Utf16Le);
        }
        bytes += eol;
    }
    return bytes;
}

QByteArray IniFile::serializeAs(Encoding encoding) const
{
    QString text;
    qsizetype size = 0;
    for (const Line &piece : lines_)
        size += piece.length + eol_.size();
    text.reserve(size);
    for (int i = 0; i < int(lines_.size()); ++i) {
        text += line(i);
        text += eol_;
    }
    QByteArray bytes;
    switch (encoding) {
    case Encoding::Utf16Le:
        bytes.reserve(2 + text.size() * 2);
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

IniFile::Line IniFile::addedLine(QStringView before, QStringView middle, QStringView after)
{
    // A piece of the added text itself (a key kept from its line) is copied first: the
    // text may move as it grows.
    if (within(before, added_) || within(middle, added_) || within(after, added_)) {
        QString copy;
        copy.append(before).append(middle).append(after);
        return addedLine(copy, {}, {});
    }
    // The text grows as a list does: a write never copies all that came before it.
    const qsizetype need = added_.size() + before.size() + middle.size() + after.size();
    if (need > added_.capacity())
        added_.reserve(std::max(need, added_.capacity() * 2));
    Line piece;
    piece.added = true;
    piece.start = added_.size();
    added_.append(before).append(middle).append(after);
    piece.length = added_.size() - piece.start;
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
    QStringView text = line.mid(line.indexOf(u'=') + 1);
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

void IniFile::writeString(const QString &section, const QString &key, QStringView value)
{
    // A line break in a value would split it into lines of their own; a value that is a
    // view of this file's own text is copied, as the text may move while it is written.
    QString copy;
    if (value.contains(u'\r') || value.contains(u'\n')) {
        copy = value.toString();
        copy.replace(u'\r', u' ').replace(u'\n', u' ');
        value = copy;
    } else if (within(value, added_)) {
        copy = value.toString();
        value = copy;
    }

    const Found found = find(section, key);
    if (found.keyLine >= 0) {
        // A value that stays the same leaves its line (and its bytes) as they are.
        if (valueAt(found.keyLine) == value)
            return;
        // The key keeps its place and name: the index stays as it is.
        const QStringView old = line(found.keyLine);
        Line &piece = lines_[size_t(found.keyLine)];
        piece = addedLine(old.left(old.indexOf(u'=')).trimmed(), u"=", value);
        return;
    }
    const auto insert = [this](int at, const Line &piece) {
        lines_.insert(lines_.begin() + at, piece);
        // A line added at the end moves nothing the index knows.
        if (indexed_ && at + 1 < int(lines_.size()))
            shiftIndex(at);
    };
    // The index learns each new line as reading the file would take it. A key that
    // reads as a section header (a user's odd name) starts a section of its own: the
    // index is then made again at the next lookup.
    const auto learn = [this](int into, int at) {
        if (!indexed_ || into < 0)
            return;
        const QStringView line = this->line(at);
        if (sectionName(line)) {
            indexed_ = false;
            return;
        }
        sections_[size_t(into)].lastLine = at;
        if (const std::optional<QStringView> name = keyName(line))
            addKey(into, *name, at);
    };
    if (found.sectionLine >= 0) {
        const int at = found.lastLine + 1;
        insert(at, addedLine(key, u"=", value));
        learn(indexed_ ? found.section : -1, at);
        return;
    }
    insert(int(lines_.size()), addedLine(u"[", section, u"]"));
    int added = -1;
    if (indexed_) {
        // The header's name as a reader finds it; a second section of a name is never read.
        const int header = int(lines_.size()) - 1;
        added = addSection(*sectionName(line(header)), header);
    }
    insert(int(lines_.size()), addedLine(key, u"=", value));
    learn(added, int(lines_.size()) - 1);
}

} // namespace tessivo
