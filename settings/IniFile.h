// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A settings file with the behaviour of the private-profile functions: case-insensitive
// section and key names, integers read up to the first character that is not a digit,
// values read up to a NUL character, strings cut to their field, values replaced in
// place with every other line, comment and order kept. A file that starts with FF FE is
// UTF-16LE and stays so; a UTF-8 file stays UTF-8; any other file is in the ANSI code
// page of the user's locale and is written back in it, every line the program did not
// change with the bytes it had. When text must go into such a file that its code page
// cannot hold, or when its bytes would read as UTF-8 once the program has written over
// the lines that were not, the whole file becomes UTF-16LE with its byte-order mark.
// The whole file is read once and written back in one atomic replace.

#include "settings/IniLines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace tessivo {

class IniFile {
public:
    enum class Encoding { Utf16Le, Utf8, Utf8Bom, Ansi };
    enum class Status { Read, Missing, Unreadable };
    /// Far more than any settings file holds; a longer file is not taken as one.
    static constexpr qint64 kLongestFile = qint64(64) << 20;

    /// Reads a file. A missing or unreadable file (or one that is not a regular file) gives an empty document that will be
    /// written as UTF-16LE with its byte-order mark; the answer tells the three apart.
    Status load(const QString &path);
    /// Takes the document from bytes (as load does with a file's content). A file in a
    /// code page is read in `codePage`, by default the one of the user's locale.
    void parse(const QByteArray &bytes, int codePage = 0);
    /// Writes the document to a temporary file and replaces `path` with it.
    bool save(const QString &path) const;
    QByteArray serialize() const;

    Encoding encoding() const { return encoding_; }
    /// The code page of an Ansi file.
    int codePage() const { return codePage_; }

    /// The value of a key, trimmed and unquoted; nothing when section or key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;
    /// The same as a view into the file's line, valid until the next write.
    std::optional<QStringView> valueView(const QString &section, const QString &key) const;
    /// A string value into a field of `size` code units: at most size - 1 of them (never
    /// half a surrogate pair), the rest NUL; empty when the key is missing.
    void readInto(const QString &section, const QString &key, char16_t *field, int size) const;
    /// A string value cut to `maxChars` UTF-16 code units; `fallback` when the key is missing.
    QString readString(const QString &section, const QString &key, const QString &fallback,
                       int maxChars) const;
    /// An integer: optional sign and decimal digits, stopping at the first other
    /// character; `fallback` when the key is missing or empty, 0 when no digit follows.
    int readInt(const QString &section, const QString &key, int fallback) const;
    /// An unsigned 32-bit value (a colour): the decimal number taken modulo 2^32, so
    /// that every value from 0 to 4294967295 comes back as it was written and -1 is
    /// 4294967295; `fallback` when the key is missing or empty.
    uint32_t readUnsigned(const QString &section, const QString &key, uint32_t fallback) const;
    /// Sets a value, replacing the key's line in place or adding it to the end of its
    /// section (and the section to the end of the file).
    void writeString(const QString &section, const QString &key, QStringView value);
    void writeString(const QString &section, const QString &key, const QString &value)
    {
        writeString(section, key, QStringView(value));
    }
    /// Names of keys written together, checked once when made: they are distinct, and
    /// each reads back as itself from its "key=value" line. A list that is not so is
    /// written a key at a time.
    class Keys {
    public:
        explicit Keys(std::vector<QString> names);
        const std::vector<QString> &names() const { return names_; }
        bool plain() const { return plain_; }
        /// Each name's hash as the index knows it, made with the list.
        const std::vector<uint32_t> &hashes() const { return hashes_; }

    private:
        std::vector<QString> names_;
        std::vector<uint32_t> hashes_;
        bool plain_ = false;
    };
    /// Sets the value of each key of a list (values[k] for keys.names()[k]), as
    /// writeString would one after another; a section the file lacks is added whole,
    /// without a look-up for each key.
    void writeStrings(const QString &section, const Keys &keys, const QStringView *values);
    /// The "key=value" lines of a list of keys and their values, made once by a caller
    /// that writes the same section again and again: a section the file lacks goes in as
    /// a copy of them, and sectionLinesAre knows a section of exactly these lines. A line
    /// break in a value is a space, as every write makes it. It may be moved, not copied,
    /// and it refers to its list of keys, which must outlive it.
    class SectionBlock {
    public:
        SectionBlock(const Keys &keys, const QStringView *values);
        SectionBlock(SectionBlock &&) = default;
        SectionBlock &operator=(SectionBlock &&) = default;
        std::span<const QStringView> lines() const { return lines_; }

    private:
        friend class IniFile;
        const Keys *keys_;
        QString text_;                      // the lines, a "\r\n" between each two
        std::vector<QStringView> lines_;    // each a piece of text_
        std::vector<QStringView> values_;   // each a piece of its line
    };
    /// Writes a block's keys and values, as writeStrings would.
    void writeStrings(const QString &section, const SectionBlock &block);

    /// Calls `key(name, value)` for each key line of a section in the file's order, the
    /// value as value() gives it; false when the file has no such section. A name the
    /// section holds twice comes twice, and value() reads the first.
    template <class OnKey>
    bool forEachKey(QStringView section, OnKey key) const
    {
        const int place = sectionIndex(section);
        if (place < 0)
            return false;
        const SectionIndex &entry = sections_[size_t(place)];
        for (int i = entry.header + 1; i < entry.end; ++i) {
            const QStringView text = line(i);
            if (const std::optional<ini::KeyLine> found = ini::keyLine(text))
                key(found->key, ini::valueAfter(text, found->equals));
        }
        return true;
    }

    /// Which of `blocks` the lines of a section after its header are, each line the same
    /// code units, up to the next header or the end (the section value() reads); -1 for
    /// none of them, or when the file has no such section.
    int sectionLinesAre(QStringView section, std::span<const SectionBlock *const> blocks) const;

    /// The file's lines as they are now, without their line breaks.
    QStringList lines() const;
    int lineCount() const { return int(lines_.size()); }

    /// Cuts a text to at most maxChars code units without splitting a surrogate pair.
    static QString cut(const QString &text, int maxChars);
    static QStringView cut(QStringView text, int maxChars);
    /// Reads a decimal integer the way the profile functions do, saturating at the
    /// limits of int.
    static int parseInt(QStringView text);
    static uint32_t parseUnsigned(QStringView text);

private:
    struct Found {
        int sectionLine = -1;  // the section header, -1 when missing
        int lastLine = -1;     // last line that belongs to the section
        int keyLine = -1;      // the key's line, -1 when missing
        int section = -1;      // the section's place in the index
    };
    Found find(const QString &section, const QString &key) const;
    /// The index of the sections and keys, made at the first lookup after the lines were
    /// read; writes keep it true.
    void buildIndex() const;
    /// Moves every line the index knows at or after `at` down by `count`: lines went in there.
    void shiftIndex(int at, int count);
    void clear();
    QByteArray serializeAs(Encoding encoding) const;

    // The lines are pieces of two texts: the file as it was read, and what writes added
    // (every new or changed line, one after another, in blocks that never move). Reading
    // a file makes no string of its own for each line, and a line's text stays where it
    // is until the file is read again.
    // Plain data without defaults, so that the vector of lines moves them as memory when
    // lines go in: every line is made whole by one of the two makers below.
    struct Line {
        const char16_t *text;
        qsizetype length;
        qsizetype rawStart;  // a code-page file: the line's bytes as read; -1 once changed
        qsizetype rawLength; // a line of text: 1 when "\r\n" follows its text where it lies

        /// A line of text without bytes of its own as read.
        static Line ofText(const char16_t *text, qsizetype length) { return {text, length, -1, 0}; }
        /// A line of a block's copy, "\r\n" after its text when `breakAfter`.
        static Line ofBlockText(const char16_t *text, qsizetype length, bool breakAfter)
        {
            return {text, length, -1, breakAfter ? 1 : 0};
        }
        /// A line of a code-page file: its bytes as read, its text given later.
        static Line ofBytes(qsizetype rawStart, qsizetype rawLength) { return {nullptr, 0, rawStart, rawLength}; }
    };
    static_assert(std::is_trivial_v<Line>);
    QStringView line(int i) const
    {
        const Line &piece = lines_[size_t(i)];
        return QStringView(piece.text, piece.length);
    }
    /// A line "[section]" or "key=value" (its three pieces one after another) made a
    /// piece of the added text, with `room` code units after them for the caller to fill.
    Line addedLine(QStringView before, QStringView middle, QStringView after, qsizetype room = 0);
    /// Makes the lines `most` lines to be filled in from the first; the reader cuts them
    /// to the lines it made.
    Line *makeRoomForLines(qsizetype most);
    /// The text of a code-page file's lines, whose bytes are known: read_ and each line's
    /// text, every line as its bytes read alone.
    void decodeLines();
    /// Decodes the bytes of lines `first` to `last` and their breaks at the end of read_
    /// in one conversion, and gives each line its length; false when the text does not
    /// split into those lines.
    template <class BreakAfter>
    bool decodeRun(size_t first, size_t last, QByteArrayView bytes, BreakAfter breakAfter);
    /// Writes the keys of a plain list into the section at `place` in the index: the
    /// values (without line breaks when `made` gives each key's line made beforehand).
    void writeInto(int place, const Keys &keys, const QStringView *values, const QStringView *made);
    /// Puts a new section, its header and a block's lines, at the end of the file and
    /// tells the index.
    void appendSection(const QString &section, const SectionBlock &block);
    /// Puts lines in at `at`, keeping the index true for the lines after them.
    void insertLines(int at, const Line *pieces, int count);
    /// Tells the index of a line just put in at `at` into `section` (-1: none it knows).
    void learnLine(int section, int at);
    /// Gives a key's line a new value.
    void replaceValue(int keyLine, QStringView value);

    std::vector<Line> lines_;
    /// The text read (a code-page file's decoded).
    QString read_;
    /// The lines are those read, each where it is in read_, with its line break after it.
    bool linesAsRead_ = false;
    /// What writes added: blocks that are never moved or freed before the file is read
    /// again, so a line may be made of pieces of other lines.
    std::vector<std::unique_ptr<char16_t[]>> addedBlocks_;
    char16_t *addedFree_ = nullptr;
    qsizetype addedRoom_ = 0;
    qsizetype addedSize_ = 0;
    /// A file in a code page: its bytes as read, which every line it did not change keeps.
    QByteArray rawBytes_;
    QString eol_ = QStringLiteral("\r\n");
    Encoding encoding_ = Encoding::Utf16Le;
    int codePage_ = 0;
    // Where each section and each of its keys is: for the first section of a name (the
    // one lookups read), its header, its last line that is not blank and its keys' first
    // lines, all by their case-folded names. A look-up takes constant time however long
    // the file is, and the index holds no copy of a name: a key is found by its hash and
    // then compared with the name on its line.
    /// A name's hash without its case, as a case-insensitive comparison sees it.
    static uint32_t foldedHash(QStringView name);
    static bool foldedEqual(QStringView a, QStringView b);
    /// An open-addressing table from names to numbers (a key's first line, a section's
    /// place), the names themselves left where they are: `sameName(number)` tells
    /// whether the name behind a number is the one asked for.
    class NameTable {
    public:
        /// The number of the name hashed `hash` that `sameName` accepts; -1 for none.
        template <class SameName>
        int find(uint32_t hash, SameName sameName) const;
        /// Adds a name's number, unless the name is there already; the number it has.
        template <class SameName>
        int add(uint32_t hash, int number, SameName sameName);
        /// Adds `count` to every number at or after `at`: lines went in there.
        void shift(int at, int count);
        /// Makes room for `more` names beyond those there, so that they go in without
        /// the table growing one step at a time.
        void reserve(int more);

    private:
        // Zero is an empty slot, so that a new table is memory set to zero.
        struct Slot {
            uint32_t hash;
            int numberPlusOne;  // 0: empty
        };
        std::vector<Slot> slots_;
        int count_ = 0;
    };
    // A section's keys are indexed when a look-up first asks for one of them: a reader
    // that walks the whole section, and a section written whole, hash none.
    struct SectionIndex {
        QStringView name;      // in its header's text, which never moves
        int header = -1;
        int end = -1;          // the line after its last: the next header, or the end
        int lastLine = -1;     // known once its keys are indexed
        bool keysIndexed = false;
        NameTable keys;
    };
    mutable std::vector<SectionIndex> sections_;
    /// The place in sections_ of each section's name.
    mutable NameTable sectionNames_;
    /// The place in sections_ of the section `name`; -1 when the file has none.
    int sectionIndex(const QString &name) const;
    int sectionIndex(QStringView name) const;
    /// Adds the section whose header is on `header`; -1 when one of its name came first.
    int addSection(QStringView name, int header) const;
    /// Adds a key line to a section the index knows.
    void addKey(int section, QStringView name, int line) const;
    void addKey(int section, QStringView name, uint32_t hash, int line) const;
    /// The first line of a key in a section the index knows, its keys indexed; -1 for none.
    int keyLineIn(int section, QStringView key, uint32_t hash) const;
    /// Adds the sections whose headers the lines as read hold, found by a search of the
    /// text for '['; the section open at the end.
    int indexHeadersAsRead() const;
    /// Adds the section whose header line `i` may be, ending the one open before it.
    void indexHeader(int i, int &current) const;
    /// Indexes a section's keys and finds its last line that is not blank.
    void indexKeys(int section) const;
    /// The key's name on a line the index knows as a key line.
    QStringView keyOn(int line) const;
    /// The last section asked for: a reader asks for one section's keys one after another.
    mutable QString lastSectionName_;
    mutable int lastSection_ = -1;
    /// The value of the key on line `line`, as value() gives it.
    QStringView valueAt(int line) const;
    mutable bool indexed_ = false;
};

} // namespace tessivo
