// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/AnsiCodePage.h"
#include "settings/IniFile.h"

#include "support/SeededRandom.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iconv.h>

using tessivo::IniFile;

namespace {

IniFile parsed(const char *text)
{
    IniFile ini;
    ini.parse(QByteArray(text));
    return ini;
}

QByteArray utf16File(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes;
}

} // namespace

TEST(IniFile, IntegersAreReadLikeTheProfileFunctions)
{
    const IniFile ini = parsed("[Set]\r\nplain=42\r\nsigned=-12abc\r\nplus=+7\r\nword=abc\r\n"
                               "empty=\r\nspaced =  15 \r\nhuge=99999999999999\r\nneg=-99999999999\r\n");
    EXPECT_EQ(ini.readInt("Set", "plain", 1), 42);
    EXPECT_EQ(ini.readInt("Set", "signed", 1), -12);
    EXPECT_EQ(ini.readInt("Set", "plus", 1), 7);
    EXPECT_EQ(ini.readInt("Set", "word", 1), 0);
    EXPECT_EQ(ini.readInt("Set", "empty", 5), 5);
    EXPECT_EQ(ini.readInt("Set", "spaced", 1), 15);
    EXPECT_EQ(ini.readInt("Set", "missing", 9), 9);
    EXPECT_EQ(ini.readInt("Other", "plain", 9), 9);
    EXPECT_EQ(ini.readInt("Set", "huge", 0), 2147483647);
    EXPECT_EQ(ini.readInt("Set", "neg", 0), -2147483647 - 1);
}

TEST(IniFile, NamesAreCaseInsensitiveAndTheFirstSectionCounts)
{
    const IniFile ini = parsed("; comment=1\n[SET]\nLedType=3\n[other]\nLedType=9\n[set]\nLedType=7\n");
    EXPECT_EQ(ini.readInt("set", "ledtype", 0), 3);
    EXPECT_EQ(ini.readString("Set", "LEDTYPE", "x", 10), "3");
    EXPECT_FALSE(ini.value("Set", "; comment").has_value());
}

TEST(IniFile, StringsAreTrimmedUnquotedAndCutToTheirField)
{
    const IniFile ini = parsed("[S]\na=  hello world  \nb=\"quoted \"\nc=abcdefgh\n");
    EXPECT_EQ(ini.readString("S", "a", {}, 100), "hello world");
    EXPECT_EQ(ini.readString("S", "b", {}, 100), "quoted ");
    EXPECT_EQ(ini.readString("S", "c", {}, 3), "abc");
    EXPECT_EQ(ini.readString("S", "none", "fallback", 100), "fallback");
    EXPECT_EQ(ini.readString("S", "none", "fallback", 4), "fall");
}

TEST(IniFile, CuttingNeverSplitsASurrogatePair)
{
    const QString text = QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(IniFile::cut(text, 3), "ab");
    EXPECT_EQ(IniFile::cut(text, 4), text);
    EXPECT_EQ(IniFile::cut(text, 0), "");
}

TEST(IniFile, WritingReplacesInPlaceAndKeepsEveryOtherLine)
{
    IniFile ini = parsed("; my settings\r\n[Set]\r\nLedType = 2\r\n; keep me\r\nLang=1\r\n\r\n"
                         "[Other]\r\nx=1\r\n");
    ini.writeString("set", "ledtype", "3");
    ini.writeString("Set", "NewKey", "v");
    ini.writeString("Fresh", "k", "w");
    EXPECT_EQ(ini.encoding(), IniFile::Encoding::Utf8);
    const QStringList expected = {"; my settings", "[Set]", "LedType=3", "; keep me", "Lang=1",
                                  "NewKey=v", "", "[Other]", "x=1", "[Fresh]", "k=w"};
    EXPECT_EQ(ini.lines(), expected);
    EXPECT_EQ(ini.serialize(), expected.join("\r\n").toUtf8() + "\r\n");
}

TEST(IniFile, LookupsBetweenWritesSeeEveryLineAsItIsNow)
{
    IniFile ini = parsed("[A]\nk=1\n[B]\nk=2\n[A]\nlate=3\n");
    EXPECT_EQ(ini.value("B", "k"), "2");
    EXPECT_EQ(ini.value("A", "late"), std::nullopt);  // only the first section of a name counts
    // Lines added to the first section move every later section down.
    for (int i = 0; i < 5; ++i)
        ini.writeString("A", QStringLiteral("new%1").arg(i), QString::number(i));
    EXPECT_EQ(ini.value("B", "k"), "2");
    EXPECT_EQ(ini.value("A", "new4"), "4");
    ini.writeString("C", "k", "4");  // a section at the end
    EXPECT_EQ(ini.value("c", "K"), "4");
    ini.writeString("B", "k", "5");
    EXPECT_EQ(ini.value("B", "k"), "5");
    // A file read anew forgets the old one's sections.
    ini.parse("[B]\nother=1\n");
    EXPECT_EQ(ini.value("B", "k"), std::nullopt);
    EXPECT_EQ(ini.value("B", "other"), "1");
    EXPECT_EQ(ini.value("A", "k"), std::nullopt);
}

TEST(IniFile, LookupsAfterAnyWritesAnswerAsAFreshReadingOfTheFileWould)
{
    // Writes of every kind, into files of every shape, then each name looked up in the
    // file as it is and in the same lines read anew: the kept index never goes astray.
    const QStringList sections = {"Set", "set", "SET ", "Language", "English", "a]b", "[x]", "", "Ü", "ü", "Lang;1"};
    const QStringList keys = {"k", "K", " k", "key2", "=", "a=b", ";c", "[s]", "[s", "Ü", "", "B1"};
    const QStringList files = {"", "[Set]\nk=1\n", "; head\n[set]\n\nK=2\n\n[Other]\nx=1\n[SET]\nk=3\n",
                               "k=outside\n[a]\n[a]\nk=second\n", "[English]\nB1=x\n\n\n[Language]\n1=English\n"};
    tessivo::test::SeededRandom random(12345);
    for (const QString &file : files) {
        for (int round = 0; round < 40; ++round) {
            IniFile ini;
            ini.parse(file.toUtf8());
            for (int write = 0; write < 30; ++write) {
                ini.writeString(sections[random.below(int(sections.size()))], keys[random.below(int(keys.size()))],
                                QString::number(random.below(1000)));
                IniFile fresh;
                fresh.parse(ini.serialize());
                for (const QString &section : sections)
                    for (const QString &key : keys)
                        ASSERT_EQ(ini.value(section, key), fresh.value(section, key))
                            << "[" << section.toStdString() << "] " << key.toStdString() << " after " << write
                            << " writes into\n" << ini.serialize().toStdString();
            }
        }
    }
}

TEST(IniFile, HeadersAreFoundAsAnyLineShowsThem)
{
    // Lines of pieces that make headers or nearly: a fresh reading finds the headers by a
    // search of the text, a file with a line changed looks at each line; both must agree
    // on every look-up, in UTF-8 and in a code page.
    const QStringList pieces = {"[", "]", "[a]", "[A ]", "a", "=", "k=1", "K=2", " ", "\t", QStringLiteral("\u3000"),
                                QStringLiteral("\u00A0"), "\r", ";", "[[b]]", QStringLiteral("é")};
    const QStringList names = {"a", "A", "", "[b", "b", "[b]", QStringLiteral("é"), "k", "K", "1"};
    tessivo::test::SeededRandom random(2027);
    for (int round = 0; round < 600; ++round) {
        QString text;
        const int lines = random.below(12);
        for (int l = 0; l < lines; ++l) {
            const int count = random.below(5);
            for (int p = 0; p < count; ++p)
                text += pieces[random.below(int(pieces.size()))];
            text += random.below(3) == 0 ? "\r\n" : "\n";
        }
        const bool codePage = round % 2 == 1;
        const QByteArray bytes = codePage ? QByteArray("\xFF\n") + text.toLatin1() : text.toUtf8();
        IniFile fresh;
        fresh.parse(bytes, 1252);
        ASSERT_EQ(fresh.encoding() == IniFile::Encoding::Ansi, codePage);
        // A key that reads as a header makes the index anew, from each line.
        IniFile changed;
        changed.parse(bytes, 1252);
        changed.writeString("k", "[x]", "1");
        IniFile again;
        again.parse(changed.serialize(), 1252);
        for (const QString &section : names) {
            for (const QString &key : names) {
                ASSERT_EQ(changed.value(section, key), again.value(section, key))
                    << "[" << section.toStdString() << "] " << key.toStdString() << " in\n" << text.toStdString();
                if (section != "k") {
                    ASSERT_EQ(fresh.value(section, key), again.value(section, key))
                        << "[" << section.toStdString() << "] " << key.toStdString() << " in\n" << text.toStdString();
                }
            }
        }
    }
}

TEST(IniFile, ASectionIsKnownByItsLinesWhateverTheFileIsAndItsBreaks)
{
    const IniFile::Keys keys({"a", "bb", "c"});
    const QStringView values[] = {u"1", u"", u"three"};
    const IniFile::SectionBlock block(keys, values);
    const QStringView other[] = {u"1", u"", u"thre"};
    const IniFile::SectionBlock near(keys, other);
    const IniFile::SectionBlock *const blocks[] = {&near, &block};
    const auto which = [&blocks](const QByteArray &bytes, int codePage = 0) {
        IniFile ini;
        ini.parse(bytes, codePage);
        return ini.sectionLinesAre(u"S", blocks);
    };
    for (const QByteArray &eol : {QByteArray("\r\n"), QByteArray("\n")}) {
        const QByteArray lines = "a=1" + eol + "bb=" + eol + "c=three";
        const QByteArray file = "[S]" + eol + lines + eol + "[T]" + eol;
        EXPECT_EQ(which(file), 1);
        EXPECT_EQ(which("[S]" + eol + lines), 1);
        EXPECT_EQ(which(utf16File(QString::fromUtf8(file))), 1);
        // In a code page: a line of a byte that is no UTF-8 before it.
        EXPECT_EQ(which("\xFF" + eol + file, 1252), 1);
        EXPECT_EQ(which("\xFF" + eol + file, 936), 1);
        // One code unit more or less, lines split elsewhere, a line more or fewer: none.
        EXPECT_EQ(which("[S]" + eol + "a=1" + eol + "bb=" + eol + "c=thre"), 0);
        EXPECT_EQ(which("[S]" + eol + "a=1" + eol + "bb=" + eol + "c=threee"), -1);
        EXPECT_EQ(which("[S]" + eol + "a=1b" + eol + "b=" + eol + "c=three"), -1);
        EXPECT_EQ(which("[S]" + eol + "a=1" + eol + "bb=c" + eol + "=three"), -1);
        EXPECT_EQ(which("\xFF" + eol + "[S]" + eol + "a=1b" + eol + "b=" + eol + "c=three", 1252), -1);
        EXPECT_EQ(which("[S]" + eol + lines + eol + eol), -1);
        EXPECT_EQ(which("[S]" + eol + "a=1" + eol + "c=three"), -1);
        EXPECT_EQ(which("[T]" + eol + lines), -1);
    }
    // Breaks of both kinds, a '\r' alone inside a line, a break of "\r\r\n".
    EXPECT_EQ(which("[S]\na=1\r\nbb=\nc=three\n"), 1);
    EXPECT_EQ(which("[S]\r\na=1\r\r\nbb=\r\nc=three"), -1);
    EXPECT_EQ(which("[S]\r\na=1\rbb=\r\nc=three"), -1);
    // Lines changed since the file was read are compared one by one.
    IniFile ini;
    ini.parse("[S]\r\na=1\r\nbb=\r\nc=thre\r\n");
    EXPECT_EQ(ini.sectionLinesAre(u"S", blocks), 0);
    ini.writeString("S", "c", "three");
    EXPECT_EQ(ini.sectionLinesAre(u"S", blocks), 1);
}

TEST(IniFile, KeysWrittenTogetherGiveTheLinesOfWritesOneByOne)
{
    // Lists of keys written together (plain ones, a name twice in another case, names a
    // line would not give back) into files of every shape: the same bytes as writing
    // each key in turn, and an index as true as a fresh reading's. Walking a section's
    // keys finds, for each name, first the value a lookup gives.
    const QStringList sections = {"Set", "set", "English", "a]b", "New", "Ü"};
    const QStringList names = {"k", "K", "key2", "B1", "b2", " k", "a=b", "[s]", ";c", "Ü", "ü"};
    const QStringList files = {"", "[Set]\nk=1\n", "; head\n[set]\n\nK=2\n\n[Other]\nx=1\n[SET]\nk=3\n",
                               "[English]\nB1=x\n\n\n[Language]\n1=English\n", "[New]\nkey2=\"q\"\n[New]\nk=late\n"};
    tessivo::test::SeededRandom random(2026);
    for (const QString &file : files) {
        for (int round = 0; round < 60; ++round) {
            IniFile together;
            IniFile oneByOne;
            IniFile asBlock;
            together.parse(file.toUtf8());
            oneByOne.parse(file.toUtf8());
            asBlock.parse(file.toUtf8());
            for (int write = 0; write < 4; ++write) {
                const QString section = sections[random.below(int(sections.size()))];
                std::vector<QString> keys;
                QStringList values;
                const int count = 1 + random.below(4);
                for (int k = 0; k < count; ++k) {
                    QString name = names[random.below(int(names.size()))];
                    if (round % 2 == 0)  // plain lists: names that differ without their case
                        name = QStringLiteral("n%1").arg(k) + (random.below(2) ? "x" : "X");
                    keys.push_back(name);
                    values << (random.below(5) == 0 ? QStringLiteral("two\nlines") : QString::number(random.below(1000)));
                }
                const IniFile::Keys list(keys);
                std::vector<QStringView> views(values.begin(), values.end());
                together.writeStrings(section, list, views.data());
                for (size_t k = 0; k < keys.size(); ++k)
                    oneByOne.writeString(section, keys[k], values[int(k)]);
                ASSERT_EQ(together.serialize(), oneByOne.serialize()) << file.toStdString();
                // The same list made once as a block: the same bytes, and a section it
                // added whole (its header reading back as its name) is known by its lines.
                const bool lacked = !asBlock.forEachKey(section, [](QStringView, QStringView) {});
                const IniFile::SectionBlock block(list, views.data());
                asBlock.writeStrings(section, block);
                ASSERT_EQ(asBlock.serialize(), oneByOne.serialize()) << file.toStdString();
                const IniFile::Keys none({});
                const IniFile::SectionBlock empty(none, nullptr);
                const IniFile::SectionBlock *const candidates[] = {&empty, &block};
                IniFile fresh;
                fresh.parse(together.serialize());
                if (lacked && list.plain() && !section.contains(u']')) {
                    EXPECT_EQ(asBlock.sectionLinesAre(section, candidates), 1) << section.toStdString();
                    EXPECT_EQ(fresh.sectionLinesAre(section, candidates), 1) << section.toStdString();
                }
                for (const QString &name : sections) {
                    for (const QString &key : names) {
                        ASSERT_EQ(together.value(name, key), fresh.value(name, key));
                        ASSERT_EQ(asBlock.value(name, key), fresh.value(name, key));
                    }
                    QStringList seen;
                    together.forEachKey(name, [&](QStringView key, QStringView value) {
                        for (const QString &earlier : seen)
                            if (earlier.compare(key, Qt::CaseInsensitive) == 0)
                                return;
                        seen << key.toString();
                        EXPECT_EQ(together.value(name, key.toString()), value.toString());
                    });
                }
            }
        }
    }
    EXPECT_TRUE(IniFile::Keys({"B1", "B2", "C1"}).plain());
    EXPECT_FALSE(IniFile::Keys({"B1", "b1"}).plain());
    EXPECT_FALSE(IniFile::Keys({"B1", " B2"}).plain());
}

TEST(IniFile, LongSectionsAndTheSectionAskedForLastStayTrue)
{
    // Hundreds of keys a section (the tables grow many times), keys added to the first
    // section moving the second, and a section name changed in the caller's own string
    // between two lookups.
    QByteArray file;
    for (const char *section : {"A", "B"}) {
        file += QByteArray("[") + section + "]\n";
        for (int i = 0; i < 300; ++i)
            file += QByteArray("key") + QByteArray::number(i) + "=" + section + QByteArray::number(i) + "\n";
    }
    IniFile ini;
    ini.parse(file);
    for (int i = 0; i < 100; ++i)
        ini.writeString("a", QStringLiteral("ADDED%1").arg(i), QString::number(i));
    QString name = QStringLiteral("A");
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(ini.value(name, QStringLiteral("KEY%1").arg(i)), QStringLiteral("A%1").arg(i));
    name[0] = u'B';
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(ini.value(name, QStringLiteral("key%1").arg(i)), QStringLiteral("B%1").arg(i));
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(ini.value("A", QStringLiteral("added%1").arg(i)), QString::number(i));
    EXPECT_EQ(ini.value(name, "added0"), std::nullopt);
    // Names beyond ASCII match without their case, and only whole.
    ini.writeString(QStringLiteral("Ärger"), QStringLiteral("Größe"), "1");
    EXPECT_EQ(ini.value(QStringLiteral("äRGER"), QStringLiteral("GRÖßE")), "1");
    EXPECT_EQ(ini.value(QStringLiteral("Ärge"), QStringLiteral("Größe")), std::nullopt);
}

TEST(IniFile, AValueTakenFromTheFileItselfCanBeWrittenBack)
{
    // The views a lookup gives point into the file's own text, which grows as lines are
    // written: a value copied from one key to another (hundreds of times, so that the
    // text moves) arrives whole.
    IniFile ini = parsed("[S]\nfirst=a value read from the file\n");
    ini.writeString("S", "second", QStringLiteral("a value written by the program"));
    for (int i = 0; i < 300; ++i) {
        ini.writeString("S", QStringLiteral("copy%1").arg(i), *ini.valueView("S", "second"));
        ini.writeString("S", "second", *ini.valueView("S", QStringLiteral("copy%1").arg(i)));
        ini.writeString("T", QStringLiteral("k%1").arg(i), *ini.valueView("S", "first"));
    }
    EXPECT_EQ(ini.value("S", "copy299"), "a value written by the program");
    EXPECT_EQ(ini.value("T", "k299"), "a value read from the file");
    IniFile fresh;
    fresh.parse(ini.serialize());
    EXPECT_EQ(fresh.lines(), ini.lines());
}

TEST(IniFile, ValuesWithLineBreaksStayOnOneLine)
{
    IniFile ini;
    ini.writeString("S", "k", "one\r\ntwo");
    EXPECT_EQ(ini.readString("S", "k", {}, 100), "one  two");
    EXPECT_EQ(ini.lines().size(), 2);
}

TEST(IniFile, Utf16FilesStayUtf16AndUtf8FilesStayUtf8)
{
    IniFile wide;
    wide.parse(utf16File(QStringLiteral("[Set]\r\nSysFont=宋体\r\n")));
    EXPECT_EQ(wide.encoding(), IniFile::Encoding::Utf16Le);
    EXPECT_EQ(wide.readString("Set", "SysFont", {}, 159), QStringLiteral("宋体"));
    wide.writeString("Set", "SysFont", QStringLiteral("黑体"));
    EXPECT_EQ(wide.serialize(), utf16File(QStringLiteral("[Set]\r\nSysFont=黑体\r\n")));

    IniFile narrow = parsed("[Set]\nSysFont=宋体\n");
    EXPECT_EQ(narrow.encoding(), IniFile::Encoding::Utf8);
    EXPECT_EQ(narrow.readString("Set", "SysFont", {}, 159), QStringLiteral("宋体"));
    EXPECT_EQ(narrow.serialize(), QByteArray("[Set]\nSysFont=宋体\n"));

    IniFile marked = parsed("\xEF\xBB\xBF[A]\nk=v\n");
    EXPECT_EQ(marked.readString("A", "k", {}, 9), "v");
    EXPECT_TRUE(marked.serialize().startsWith("\xEF\xBB\xBF[A]"));
}

TEST(IniFile, ANewFileIsUtf16WithItsMark)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.ini");
    IniFile ini;
    EXPECT_EQ(ini.load(path), IniFile::Status::Missing);
    ini.writeString("Set", "Lang", "1");
    ASSERT_TRUE(ini.save(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), utf16File("[Set]\r\nLang=1\r\n"));
}

TEST(IniFile, SavingIntoAMissingFolderFailsAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    IniFile ini;
    ini.writeString("S", "k", "v");
    EXPECT_FALSE(ini.save(dir.filePath("no/such/folder/x.ini")));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(IniFile, DamagedFilesAreReadWithoutHarm)
{
    // Garbage, odd UTF-16 lengths, unclosed sections, NULs and a very long line.
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919) & 0xFF));
    const QByteArray cases[] = {
        garbage,
        QByteArray("\xFF\xFE[", 3),
        QByteArray("\xFF\xFE", 2),
        QByteArray("[Set\nLang=2\n[\n=\n==\n[Set]]\nLang==3\n"),
        QByteArray("[Set]\nLang=", 11) + QByteArray(1 << 20, '7'),
        QByteArray("[Set]\0Lang=4\n", 13),
    };
    for (const QByteArray &bytes : cases) {
        IniFile ini;
        ini.parse(bytes);
        (void)ini.readInt("Set", "Lang", 1);
        (void)ini.readString("Set", "Lang", {}, 159);
        ini.writeString("Set", "Lang", "1");
        EXPECT_EQ(ini.readInt("Set", "Lang", 0), 1);
        IniFile again;
        again.parse(ini.serialize());
        EXPECT_EQ(again.readInt("Set", "Lang", 0), 1);
    }
    IniFile odd = parsed("[Set]\nLang==3\n");
    EXPECT_EQ(odd.readString("Set", "Lang", {}, 9), "=3");
    EXPECT_EQ(odd.readInt("Set", "Lang", 5), 0);
}

namespace {

/// Bytes of a text in a code page, for files written by a program of that locale.
QByteArray inCodePage(const QString &text, int codePage)
{
    return tessivo::encodeCodePage(text, codePage).value_or(QByteArray());
}

} // namespace

TEST(IniFile, AFileInTheUsersCodePageIsReadAndWrittenBackInIt)
{
    // A Chinese file, as a program of a Chinese locale writes it.
    const QString text = QStringLiteral("[Language]\r\n1=德文\r\n[德文]\r\nB1=从左到右\r\n[Set]\r\nSysFont=黑体\r\nLang=1\r\n");
    const QByteArray gbk = inCodePage(text, 936);
    ASSERT_FALSE(gbk.isEmpty());
    IniFile ini;
    ini.parse(gbk, 936);
    EXPECT_EQ(ini.encoding(), IniFile::Encoding::Ansi);
    EXPECT_EQ(ini.readString("Language", "1", {}, 159), QStringLiteral("德文"));
    EXPECT_EQ(ini.readString("Set", "SysFont", {}, 159), QStringLiteral("黑体"));
    EXPECT_EQ(ini.serialize(), gbk);

    // A changed value is written in the code page; every other line keeps its bytes.
    ini.writeString("Set", "Lang", "2");
    ini.writeString("Set", "SysFont", QStringLiteral("黑体"));  // the same value: untouched
    EXPECT_EQ(ini.serialize(), inCodePage(QString(text).replace("Lang=1", "Lang=2"), 936));
}

TEST(IniFile, BytesTheCodePageDoesNotDefineSurviveOnUntouchedLines)
{
    // 0x81 is no character of code page 1252; 0xE9 is an e with an acute.
    const QByteArray bytes("[Set]\r\nName=Caf\xE9\r\nOdd=\x81\x8D\r\nLang=1\r\n");
    IniFile ini;
    ini.parse(bytes, 1252);
    EXPECT_EQ(ini.encoding(), IniFile::Encoding::Ansi);
    EXPECT_EQ(ini.readString("Set", "Name", {}, 159), QString::fromUtf16(u"Café"));
    ini.writeString("Set", "Lang", "2");
    QByteArray expected = bytes;
    expected.replace("Lang=1", "Lang=2");
    EXPECT_EQ(ini.serialize(), expected);
}

TEST(IniFile, TextTheCodePageCannotHoldTurnsTheFileIntoUtf16)
{
    const QByteArray western("[Set]\r\nName=Caf\xE9\r\n");
    IniFile ini;
    ini.parse(western, 1252);
    ini.writeString(QStringLiteral("简体中文"), "C1", QStringLiteral("打开"));
    const QByteArray out = ini.serialize();
    ASSERT_TRUE(out.startsWith("\xFF\xFE"));
    IniFile back;
    back.parse(out);
    EXPECT_EQ(back.readString("Set", "Name", {}, 159), QString::fromUtf16(u"Café"));
    EXPECT_EQ(back.readString(QStringLiteral("简体中文"), "C1", {}, 39), QStringLiteral("打开"));
    EXPECT_FALSE(out.contains('?'));
}

TEST(IniFile, ACodePageFileStaysInItsCodePageWhenItsOddBytesAreWrittenOver)
{
    // The file reads in code page 1252 only because of its last line: "ä½“" on the
    // first line is E4 BD 93, which is also UTF-8 for 体. Once the program writes over
    // the last line, the bytes would read as UTF-8 at the next start, and the first
    // line would change from ä½“ to 体.
    const QByteArray bytes("[Language]\r\n1=Exit\xE4\xBD\x93\r\n[English]\r\nB1=\xB6\r\n");
    IniFile ini;
    ini.parse(bytes, 1252);
    ASSERT_EQ(ini.encoding(), IniFile::Encoding::Ansi);
    const QString name = ini.readString("Language", "1", {}, 159);
    EXPECT_EQ(name, QString::fromUtf16(u"Exit\u00E4\u00BD\u201C"));
    ini.writeString("English", "B1", "Left to Right");
    IniFile next;
    next.parse(ini.serialize(), 1252);
    EXPECT_EQ(next.readString("Language", "1", {}, 159), name);
    EXPECT_EQ(next.readString("English", "B1", {}, 79), "Left to Right");

    // Bytes that still read only in the code page stay as they are.
    IniFile kept;
    kept.parse("[Set]\r\nName=Caf\xE9\r\nLang=1\r\n", 1252);
    kept.writeString("Set", "Lang", "2");
    EXPECT_EQ(kept.serialize(), QByteArray("[Set]\r\nName=Caf\xE9\r\nLang=2\r\n"));
}

TEST(IniFile, DamagedCodePageLinesDecodeWithoutReadingPastThem)
{
    // Lines the fuzzer made, whose last bytes start a character the line does not end:
    // each decodes to at most one character a byte, in every code page, and under the
    // address sanitizer without a byte read past the line.
    const QByteArray lines[] = {"M17=\xe9\x95\x82\xe7\xfc\xf4", "M38=\xe7\xbb\xbf\xe8" "b", "M24=\xe9\x95\x9c\xe5\x90",
                                "\x91", "\x89\xb2", "M21=\xe9\xbb?\xe8\x89\xb2", "\xcc\xe5\xd6\xd0\xce\xc4\x0f",
                                "\x81", "\xff", "\xa1", "\x80\x80\x80"};
    for (const int codePage : {1252, 936, 950, 932, 949})
        for (const QByteArray &line : lines)
            EXPECT_LE(tessivo::decodeCodePage(line, codePage).size(), line.size()) << codePage << " " << line.toHex().toStdString();
    IniFile ini;
    const QByteArray bytes = QByteArray::fromHex("cce5d6d0cec40f0a5b456e676c6973685d0d0a42313d65204c667474ff745d2b0a"
                                                 "623465650a7453796f2052696768740d0a42323d520a4d31373de99582e7fcf4000a"
                                                 "4d31383de7baa2e80a20740a20745b650a89b20d0a4d33383de7bbbfe8620a4d32303d"
                                                 "e8939de889b20d0a4d32313de9bb3fe889b20d0a323de7bd91e6a0bce5a4a7e8bdac0d"
                                                 "0a4d32343de9959ce5900a91");
    for (const int codePage : {1252, 936, 950, 932, 949}) {
        ini.parse(bytes, codePage);
        EXPECT_EQ(ini.lineCount(), 17) << codePage;
    }
}

TEST(IniFile, Windows1252DecodesAsTheSystemConverterDoes)
{
    // The C library's converter is the reference: each byte alone, a byte it does not
    // define marked with U+FFFD, and runs of every length around the eight bytes the
    // decoder takes at a time.
    const iconv_t cd = iconv_open("UTF-16LE", "CP1252");
    ASSERT_NE(cd, iconv_t(-1));
    QString expected;
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        char in[1] = {char(b)};
        char16_t out[4] = {};
        char *inPtr = in;
        char *outPtr = reinterpret_cast<char *>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const bool converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == sizeof out - 2;
        expected += QChar(converted ? out[0] : char16_t(0xFFFD));
        all += char(b);
    }
    iconv_close(cd);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(tessivo::decodeCodePage(all.mid(b, 1), 1252), expected.mid(b, 1)) << b;
    for (int start = 0; start < 256; start += 37)
        for (int length = 0; length <= 19 && start + length <= 256; ++length)
            EXPECT_EQ(tessivo::decodeCodePage(all.mid(start, length), 1252), expected.mid(start, length))
                << start << " " << length;
    EXPECT_EQ(tessivo::decodeCodePage(all, 1252), expected);
    QString added = QStringLiteral("kept ");
    tessivo::appendDecoded(added, all, 1252);
    EXPECT_EQ(added, QStringLiteral("kept ") + expected);
}

TEST(IniFile, ACodePageFileReadsAsItsLinesReadAlone)
{
    // Lead and trail bytes of the double-byte code pages around line breaks, NULs and
    // ASCII: each line of the file reads as its bytes decoded on their own (a lead byte
    // at a line's end is cut there), with no line break taken into a character.
    const char alphabet[] = {'\r', '\n', '\n', 'a', '=', '[', '\\', 0, char(0x40), char(0x5C), char(0x7E), char(0x80),
                             char(0x81), char(0x8E), char(0xA1), char(0xA4), char(0xB0), char(0xC8), char(0xE0),
                             char(0xF9), char(0xFE), char(0xFF)};
    tessivo::test::SeededRandom random(31);
    for (const int codePage : {936, 950, 932, 949, 1252}) {
        int read = 0;
        for (int n = 0; n < 1500; ++n) {
            QByteArray bytes;
            // Short files, and longer ones whose lines come in runs of each kind.
            const int length = n % 3 == 0 ? random.below(240) : random.below(48);
            for (int i = 0; i < length; ++i)
                bytes += alphabet[random.below(int(sizeof alphabet))];
            IniFile ini;
            ini.parse(bytes, codePage);
            if (ini.encoding() != IniFile::Encoding::Ansi)
                continue;
            ++read;
            QStringList expected;
            // A line ends at '\n' (a '\r' before it is no part of it); the text after the
            // last '\n' is a line when anything but a '\r' is left of it.
            QList<QByteArray> pieces = bytes.split('\n');
            for (QByteArray &piece : pieces)
                if (piece.endsWith('\r'))
                    piece.chop(1);
            if (pieces.last().isEmpty())
                pieces.removeLast();
            for (const QByteArray &piece : pieces)
                expected << tessivo::decodeCodePage(piece, codePage);
            ASSERT_EQ(ini.lines(), expected) << codePage << " " << bytes.toHex().toStdString();
        }
        EXPECT_GT(read, 1000) << codePage;
    }
    // CP949's converter takes A2 E8 whole before it says the bytes are bad: the byte after
    // them is read, not taken for a bad one, a line break as much as a letter.
    IniFile ini;
    ini.parse(QByteArray::fromHex("41a2e80d0a42a2e8430a44a2e8"), 949);
    EXPECT_EQ(ini.lines(), QStringList({QStringLiteral("A\uFFFD"), QStringLiteral("B\uFFFDC"), QStringLiteral("D\uFFFD")}));
}

TEST(IniFile, ABlockWrittenIntoACodePageFileGivesTheBytesOfItsLinesOneByOne)
{
    // Each line as it stands now, in the file's code page, with the file's line break.
    const auto lineByLine = [](const IniFile &ini, const QByteArray &eol, int codePage) {
        QByteArray bytes;
        for (const QString &line : ini.lines())
            bytes += *tessivo::encodeCodePage(line, codePage) + eol;
        return bytes;
    };
    const IniFile::Keys keys({"B1", "B2", "B3", "B4"});
    const QStringView values[] = {u"从左到右", u"right", u"", u"中"};
    const IniFile::SectionBlock block(keys, values);
    for (const QByteArray &eol : {QByteArray("\r\n"), QByteArray("\n")}) {
        // 你 in GBK: a file no UTF-8 reader takes.
        const QByteArray file = "\xC4\xE3" + eol + "[Set]" + eol + "k=1" + eol;
        IniFile ini;
        ini.parse(file, 936);
        ASSERT_EQ(ini.encoding(), IniFile::Encoding::Ansi);
        ini.writeStrings(QStringLiteral("简体中文"), block);
        ini.writeStrings("Other", block);
        EXPECT_EQ(ini.serialize(), lineByLine(ini, eol, 936));
        // Lines changed and put in between break the block's copy into pieces.
        ini.writeString(QStringLiteral("简体中文"), "B2", QStringLiteral("右"));
        ini.writeString("Other", "B3", "x");
        ini.writeString("Other", "B5", "new");
        EXPECT_EQ(ini.serialize(), lineByLine(ini, eol, 936));
        EXPECT_EQ(ini.value(QStringLiteral("简体中文"), "B1"), QStringLiteral("从左到右"));
        EXPECT_EQ(ini.value("Other", "B3"), "x");
    }
}

TEST(IniFile, AFileIsUtf8ExactlyWhenItsBytesDecodeWithoutError)
{
    // Lead and continuation bytes of every length, cut and overlong forms, encoded
    // surrogates and the bytes no UTF-8 holds.
    const char alphabet[] = {'a', '\n', char(0x80), char(0xBF), char(0xC0), char(0xC2), char(0xDF), char(0xE0),
                             char(0xED), char(0xA0), char(0xEF), char(0xF0), char(0x90), char(0xF4), char(0xF5),
                             char(0xFF), char(0x8F)};
    tessivo::test::SeededRandom random(8);
    for (int n = 0; n < 4000; ++n) {
        QByteArray bytes("k");
        const int length = random.below(9);
        for (int i = 0; i < length; ++i)
            bytes += alphabet[random.below(int(sizeof alphabet))];
        // Whole: a character cut at the end is an error too.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(bytes);
        IniFile ini;
        ini.parse(bytes, 1252);
        ASSERT_EQ(ini.encoding() == IniFile::Encoding::Utf8, !decoder.hasError()) << bytes.toHex().toStdString();
    }
    // A file whose last character is cut keeps its last byte: it is read in its code
    // page, and written back with the byte where it was.
    IniFile ini;
    ini.parse("[Set]\r\nk=\xC3\xA9\r\nlast=v\xC3", 1252);
    EXPECT_EQ(ini.encoding(), IniFile::Encoding::Ansi);
    EXPECT_EQ(ini.value("Set", "last"), QStringLiteral("v\u00C3"));
    ini.writeString("Set", "new", "1");
    EXPECT_EQ(ini.serialize(), QByteArray("[Set]\r\nk=\xC3\xA9\r\nlast=v\xC3\r\nnew=1\r\n"));
}

TEST(IniFile, ValuesEndAtANulCharacter)
{
    IniFile ini;
    ini.parse(QByteArray("[Language]\r\n1=\0Foo\r\n2=Ab\0cd\r\n", 29));
    EXPECT_EQ(ini.readString("Language", "1", {}, 159), "");
    EXPECT_EQ(ini.readString("Language", "2", {}, 159), "Ab");
}

TEST(IniFile, UnsignedValuesKeepAllThirtyTwoBits)
{
    const IniFile ini = parsed("[Set]\nmax=4294967295\nhigh=3000000000\nminus=-1\nplain=255\nbig=4294967296\n"
                               "text=red\nempty=\n");
    EXPECT_EQ(ini.readUnsigned("Set", "max", 0), 4294967295u);
    EXPECT_EQ(ini.readUnsigned("Set", "high", 0), 3000000000u);
    EXPECT_EQ(ini.readUnsigned("Set", "minus", 0), 4294967295u);
    EXPECT_EQ(ini.readUnsigned("Set", "plain", 0), 255u);
    EXPECT_EQ(ini.readUnsigned("Set", "big", 7), 0u);
    EXPECT_EQ(ini.readUnsigned("Set", "text", 7), 0u);
    EXPECT_EQ(ini.readUnsigned("Set", "empty", 7), 7u);
    EXPECT_EQ(ini.readUnsigned("Set", "missing", 7), 7u);
}

TEST(IniFile, MissingAndUnreadableFilesAreToldApart)
{
    QTemporaryDir dir;
    IniFile ini;
    EXPECT_EQ(ini.load(dir.filePath("none.ini")), IniFile::Status::Missing);
    EXPECT_EQ(ini.load(dir.path()), IniFile::Status::Unreadable);  // a folder cannot be read
    QFile file(dir.filePath("some.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[S]\nk=v\n");
    file.close();
    EXPECT_EQ(ini.load(file.fileName()), IniFile::Status::Read);
    EXPECT_EQ(ini.readString("S", "k", {}, 9), "v");
}
