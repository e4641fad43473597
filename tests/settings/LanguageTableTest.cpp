// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/IniFile.h"
#include "settings/LanguageTable.h"

#include <QFile>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>

using namespace tessivo;

namespace {

// Builds an IniFile from literal text by encoding it as UTF-8 and parsing it, so each test can
// state its settings inline.
IniFile iniFrom(const QString &text)
{
    IniFile ini;
    ini.parse(text.toUtf8());
    return ini;
}

} // namespace

TEST(LanguageTable, ConstructionHoldsTheBuiltInChinese)
{
    // A freshly constructed table holds only the built-in Chinese record, and that record is
    // selected.
    const LanguageTable table;
    EXPECT_EQ(table.count(), 1);
    EXPECT_EQ(table.currentIndex(), 0);
    EXPECT_EQ(table.name(0), QStringLiteral("简体中文"));
    EXPECT_EQ(table.record(0).langId, 0x0804);
}

TEST(LanguageTable, BuiltInTextsAreExact)
{
    const LanguageRecord &en = builtinEnglish();
    EXPECT_EQ(fieldText(en.name), "English");
    EXPECT_EQ(en.langId, 0x0409);
    // A section key maps to the field one below its number, so B5 is B[4] and C8 is C[7]; the same
    // rule puts M24 in M[23].
    EXPECT_EQ(fieldText(en.B[4]), "Middle to Two nearby");
    EXPECT_EQ(fieldText(en.C[7]), "Dispaly Data");
    EXPECT_EQ(fieldText(en.L[0]), "English each section most may input 18 characters");
    EXPECT_EQ(fieldText(en.L[1]), "English each section most may input 18 characters.");
    EXPECT_EQ(fieldText(en.M[4]), "Paste Graph");
    EXPECT_EQ(fieldText(en.M[23]), "Mirror");
    // M[24] lies past the last key M24 and holds no text in the built-in English.
    EXPECT_EQ(fieldText(en.M[24]), "");
    const LanguageRecord &zh = builtinChinese();
    EXPECT_EQ(fieldText(zh.E[6]), QStringLiteral("全灭"));
    EXPECT_EQ(fieldText(zh.L[2]),
              QStringLiteral("使用用户字库时:[b]  英文每段最多可以[b]输入18个字[b]  中文每段最多可以[b]输入9个字"));
    EXPECT_EQ(fieldText(zh.M[21]), QStringLiteral("网格大小"));
}

TEST(LanguageTable, WithoutSettingsEnglishThenChineseAreAddedAndWrittenBack)
{
    LanguageTable table;
    // An empty file defines no languages, so both built-ins are appended: English first, then
    // Chinese.
    table.ReadLanguages(IniFile{});
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.name(0), "English");
    EXPECT_EQ(table.name(1), QStringLiteral("简体中文"));
    // With no file languages, the current index lands on the Chinese entry, one past English.
    EXPECT_EQ(table.currentIndex(), 1);

    IniFile out;
    table.WriteLanguages(out);
    // Each built-in is listed by name alone, with no id, under the next numbered key of the
    // Language section.
    EXPECT_EQ(out.readString("Language", "1", {}, 159), "English");
    EXPECT_EQ(out.readString("Language", "2", {}, 159), QStringLiteral("简体中文"));
    EXPECT_EQ(out.readString("English", "C14", {}, 39), "Send");
    EXPECT_EQ(out.readString(QStringLiteral("简体中文"), "M24", {}, 39), QStringLiteral("镜向"));
    // 63 texts per language, two section headers, the Language section's three lines.
    EXPECT_EQ(out.lines().size(), 3 + 2 * 64);

    // Read back, the file now defines both and nothing more is written.
    LanguageTable again;
    // Reading the written file back finds both names already listed, so neither built-in is added
    // a second time.
    again.ReadLanguages(out);
    EXPECT_EQ(again.count(), 2);
    EXPECT_EQ(fieldText(again.record(0).M[0]), "Undo");
    // Listed by name alone, the built-in Chinese still has the program's own texts in Chinese.
    EXPECT_FALSE(speaksChinese(again.record(0)));
    EXPECT_TRUE(speaksChinese(again.record(1)));
    IniFile untouched;
    again.WriteLanguages(untouched);
    // Nothing is missing from the file, so writing adds no line at all.
    EXPECT_TRUE(untouched.lines().isEmpty());
}

TEST(LanguageTable, AFileLanguageComesFirstAndTheBuiltInsFollow)
{
    LanguageTable table;
    // The listing gives the name and a hex id after the comma; the section named like the entry
    // supplies its texts.
    table.ReadLanguages(iniFrom(QStringLiteral("[Language]\n1=德文,0007\n[德文]\nB1=Links nach rechts\n")));
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table.name(0), QStringLiteral("德文"));
    EXPECT_EQ(table.record(0).langId, 0x0007);
    EXPECT_EQ(fieldText(table.record(0).B[0]), "Links nach rechts");
    // A key absent from the section leaves its field empty rather than falling back to a built-in
    // text.
    EXPECT_EQ(fieldText(table.record(0).B[1]), "");
    EXPECT_EQ(table.name(1), "English");
    EXPECT_EQ(table.name(2), QStringLiteral("简体中文"));

    // Key 1 is already taken, so the written built-ins go to keys 2 and 3, and the file language's
    // entry keeps its value with the id.
    IniFile out = iniFrom(QStringLiteral("[Language]\n1=德文,0007\n"));
    table.WriteLanguages(out);
    EXPECT_EQ(out.readString("Language", "1", {}, 159), QStringLiteral("德文,0007"));
    EXPECT_EQ(out.readString("Language", "2", {}, 159), "English");
    EXPECT_EQ(out.readString("Language", "3", {}, 159), QStringLiteral("简体中文"));
    // Only built-ins get their sections written; a language the file brought is never written
    // back.
    EXPECT_FALSE(out.value(QStringLiteral("德文"), "B1").has_value());
}

TEST(LanguageTable, NamesMatchWithoutRegardToCase)
{
    LanguageTable table;
    // The file's "english" stands for the built-in English, so English is not appended again and
    // the file's spelling and texts are kept.
    table.ReadLanguages(iniFrom("[Language]\n1=english\n[english]\nC14=Go\n"));
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.name(0), "english");
    EXPECT_EQ(fieldText(table.record(0).C[13]), "Go");
    EXPECT_EQ(table.name(1), QStringLiteral("简体中文"));
}

TEST(LanguageTable, ValuesAreCutSkippedAndParsed)
{
    const QString longName = QString(50, u'n');
    const QString longText = QString(100, u'b');
    LanguageTable table;
    // Key 1 has an empty name and key 2 no value, so both are skipped; key 3's 50-character name
    // is cut to 39 characters, and its section is looked up under that cut name.
    table.ReadLanguages(iniFrom("[Language]\n1=,0409\n2=\n3=" + longName + "\n4=Klingon,12zz\n5=Odd,\n"
                                "[" + longName.left(39) + "]\nB1=" + longText + "\n"));
    // Three file languages survive, plus English and Chinese, for five.
    ASSERT_EQ(table.count(), 5);
    EXPECT_EQ(table.name(0), longName.left(39));
    // A text is cut to 79 characters, here 100 b's down to 79.
    EXPECT_EQ(fieldText(table.record(0).B[0]), longText.left(79));
    EXPECT_EQ(table.name(1), "Klingon");
    // The id is read as hex up to the first non-hex character, so "12zz" gives 0x12.
    EXPECT_EQ(table.record(1).langId, 0x12);
    EXPECT_EQ(table.name(2), "Odd");
    // A comma followed by nothing gives id 0.
    EXPECT_EQ(table.record(2).langId, 0);
}

TEST(LanguageTable, SixteenFileLanguagesLeaveNoRoomForTheBuiltIns)
{
    QString text = "[Language]\n";
    for (int k = 1; k <= 16; ++k)
        text += QStringLiteral("%1=L%1\n").arg(k);
    LanguageTable table;
    table.ReadLanguages(iniFrom(text));
    // Sixteen listed languages fill the table, so neither built-in is appended and nothing is
    // written back.
    EXPECT_EQ(table.count(), 16);
    EXPECT_EQ(table.currentIndex(), 0);
    IniFile out;
    table.WriteLanguages(out);
    EXPECT_TRUE(out.lines().isEmpty());
}

TEST(LanguageTable, CurrentIndexNeverPointsPastTheTable)
{
    LanguageTable table;
    table.ReadLanguages(IniFile{});
    // Index 1 is inside a two-entry table and is kept; 2 and -1 are outside it and reset the index
    // to 0.
    table.setCurrentIndex(1);
    EXPECT_EQ(table.currentIndex(), 1);
    table.setCurrentIndex(2);
    EXPECT_EQ(table.currentIndex(), 0);
    table.setCurrentIndex(-1);
    EXPECT_EQ(table.currentIndex(), 0);
}

TEST(LanguageTable, CodePageListIsWrittenForCopying)
{
    IniFile out;
    LanguageTable::WriteLangCodePage(out);
    // The code-page list is written under keys 1 to 9, each value a name, a comma and a four-digit
    // hex id.
    EXPECT_EQ(out.readString("LangCodePage", "1", {}, 99), QStringLiteral("简体中文,0804"));
    EXPECT_EQ(out.readString("LangCodePage", "6", {}, 99), QStringLiteral("法文,040C"));
    EXPECT_EQ(out.readString("LangCodePage", "9", {}, 99), QStringLiteral("西班牙文,000A"));
    EXPECT_FALSE(out.value("LangCodePage", "10").has_value());
}

namespace {

IniFile reproIni(const char *name)
{
    // The repro directory comes from the TESSIVO_TEST_DATA macro; if the file cannot be opened the
    // IniFile stays empty, and the test's expectations then fail instead of the read crashing.
    QFile file(QStringLiteral(TESSIVO_TEST_DATA "/repro/") + QLatin1String(name));
    IniFile ini;
    if (file.open(QIODevice::ReadOnly))
        ini.parse(file.readAll());
    return ini;
}

/// The languages a table read from `ini` holds, in order.
QStringList namesOf(const IniFile &ini)
{
    // A fresh table per call, so each result reflects only what this file yields.
    LanguageTable table;
    table.ReadLanguages(ini);
    QStringList names;
    for (int i = 0; i < table.count(); ++i)
        names << table.name(i);
    return names;
}

} // namespace

TEST(LanguageTable, BuiltInsAreWrittenBehindEveryKeyTheFileUses)
{
    // Keys 1 and 3: the built-ins must not land on key 3.
    IniFile ini = reproIni("lang-gap-loses-language.ini");
    // The file uses keys 1 and 3; reading gives both of its languages first, then the two
    // built-ins.
    const QStringList before = namesOf(ini);
    EXPECT_EQ(before, QStringList({"Foo", "Bar", "English", QStringLiteral("简体中文")}));
    LanguageTable table;
    table.ReadLanguages(ini);
    // Key 2 is free, but writing starts after the highest key in use, so the built-ins take keys 4
    // and 5 and key 3 keeps Bar.
    table.WriteLanguages(ini);
    EXPECT_EQ(ini.value("Language", "3").value_or(""), "Bar");
    EXPECT_EQ(ini.value("Language", "4").value_or(""), "English");
    EXPECT_EQ(ini.value("Language", "5").value_or(""), QStringLiteral("简体中文"));
    // At the next start the table is the same, in the same order.
    EXPECT_EQ(namesOf(ini), before);

    // An invalid entry is no free key either: Deutsch stays.
    IniFile invalid = iniFrom("[Language]\n1=,0409\n2=Deutsch\n");
    LanguageTable withInvalid;
    withInvalid.ReadLanguages(invalid);
    withInvalid.WriteLanguages(invalid);
    EXPECT_EQ(invalid.value("Language", "1").value_or(""), ",0409");
    EXPECT_EQ(invalid.value("Language", "2").value_or(""), "Deutsch");
    EXPECT_EQ(namesOf(invalid), QStringList({"Deutsch", "English", QStringLiteral("简体中文")}));
}

TEST(LanguageTable, WithoutAFreeKeyABuiltInWaitsForTheNextStart)
{
    // Key 16 is in use and keys stop at 16, so no key lies after it: the table still holds four
    // entries, yet writing leaves the file byte for byte unchanged.
    IniFile ini = iniFrom("[Language]\n1=A\n16=B\n");
    LanguageTable table;
    table.ReadLanguages(ini);
    EXPECT_EQ(table.count(), 4);
    const QByteArray before = ini.serialize();
    table.WriteLanguages(ini);
    EXPECT_EQ(ini.serialize(), before);

    // With one key left the first built-in takes it, with its texts.
    IniFile one = iniFrom("[Language]\n1=A\n15=B\n");
    LanguageTable two;
    two.ReadLanguages(one);
    two.WriteLanguages(one);
    EXPECT_EQ(one.value("Language", "16").value_or(""), "English");
    EXPECT_EQ(one.value("English", "C15").value_or(""), "Exit");
    EXPECT_FALSE(one.value(QStringLiteral("简体中文"), "C15").has_value());
}

TEST(LanguageTable, ANameThatBeginsWithANulIsSkipped)
{
    EXPECT_EQ(namesOf(reproIni("lang-nul-name.ini")), QStringList({"English", QStringLiteral("简体中文")}));
}

TEST(LanguageTable, EachTextIsReadFromItsKeyInAnyCaseAndFromNoOtherName)
{
    // Every key name, in small letters too, and names next to them that are none.
    QStringList names;
    // Each letter with the number of keys its group has; numbering from 0 to count+1 also yields
    // names just outside each range that must not be read.
    for (const auto &[letter, count] : {std::pair{'B', 7}, std::pair{'D', 4}, std::pair{'E', 7}, std::pair{'C', 18},
                                        std::pair{'L', 3}, std::pair{'M', 24}, std::pair{'A', 3}, std::pair{'N', 3}})
        for (int i = 0; i <= count + 1; ++i)
            names << QString(QChar(letter)) + QString::number(i)
                  << QString(QChar(letter).toLower()) + QString::number(i);
    // Near misses that only look like keys: a leading zero, trailing junk, no number, a number out
    // of range, other punctuation, an inner space, a full-width letter and a non-ASCII digit.
    names << "B01" << "M1x" << "B" << "M100" << "@1" << "[1" << "b 1" << QStringLiteral("Ｂ1") << "B١";
    QString text = "[Language]\n1=Test,0409\n[Test]\n";
    // Each name gets a distinct value, so the value read shows which line a field came from.
    for (int i = 0; i < names.size(); ++i)
        text += names[i] + "=v" + QString::number(i) + "\n";
    LanguageTable table;
    table.ReadLanguages(iniFrom(text));
    ASSERT_EQ(table.name(0), "Test");
    LanguageRecord record = table.record(0);
    // Upper-case names come before lower-case ones, so when both match a key the reader must take
    // the first line for that key.
    for (const LanguageKey &key : languageKeys(record)) {
        // The first of the names that equals the key without regard to case.
        QString expected;
        for (int i = 0; i < names.size() && expected.isEmpty(); ++i)
            if (names[i].compare(*key.key, Qt::CaseInsensitive) == 0)
                expected = "v" + QString::number(i);
        EXPECT_EQ(QString::fromUtf16(key.field), expected) << key.key->toStdString();
    }
}

namespace {

/// The lines of a built-in language's section as the exit writes them.
QStringList writtenSection(const LanguageRecord &record)
{
    IniFile out;
    LanguageTable table;
    table.ReadLanguages(IniFile{});
    table.WriteLanguages(out);
    QStringList lines = out.lines();
    // The section follows its [name] header; if the header were absent, indexOf's -1 would make
    // mid start at the top of the file.
    const qsizetype header = lines.indexOf(u'[' + fieldText(record.name) + u']');
    return lines.mid(header + 1, 63);
}

/// The texts of a record: everything after its name and language id.
bool sameTexts(const LanguageRecord &a, const LanguageRecord &b)
{
    // Compares every byte from B to the end of the record, so code units left after a text's
    // terminator must match as well as the visible text.
    return std::memcmp(a.B, b.B, sizeof(LanguageRecord) - offsetof(LanguageRecord, B)) == 0;
}

/// The record read for "Mine" from a section of these lines.
LanguageRecord readMine(const QStringList &lines)
{
    LanguageTable table;
    // Lists the section under the name Mine at key 1, so the record read is record 0.
    table.ReadLanguages(iniFrom(QStringLiteral("[Language]\n1=Mine\n[Mine]\n") + lines.join(u'\n') + u'\n'));
    return table.record(0);
}

} // namespace

TEST(LanguageTable, ASectionOfABuiltInLanguageReadsAsItsLinesSayWhateverItsName)
{
    const QStringList english = writtenSection(builtinEnglish());
    const QStringList chinese = writtenSection(builtinChinese());
    ASSERT_EQ(english.size(), 63);
    ASSERT_EQ(english.front(), "B1=Left to Right");
    // Whatever name the section carries, its lines alone decide the texts; the built-ins supply
    // none of them.
    EXPECT_TRUE(sameTexts(readMine(english), builtinEnglish()));
    EXPECT_TRUE(sameTexts(readMine(chinese), builtinChinese()));
    EXPECT_EQ(fieldText(readMine(english).name), "Mine");

    // Lines that differ in anything a reader sees give what they say, not the built-in texts.
    QStringList changed = english;
    changed[0] = "B1=Left to Right!";
    LanguageRecord expected = builtinEnglish();
    setField(expected.B[0], "Left to Right!");
    EXPECT_TRUE(sameTexts(readMine(changed), expected));

    QStringList shorter = english;
    // Dropping the last line removes M24, so only M[23] comes out empty.
    shorter.removeLast();
    expected = builtinEnglish();
    setField(expected.M[23], {});
    EXPECT_TRUE(sameTexts(readMine(shorter), expected));

    QStringList mixed = english;
    // Swapping only the last line, M24, for the Chinese one changes only M[23].
    mixed[62] = chinese[62];
    expected = builtinEnglish();
    setField(expected.M[23], fieldText(builtinChinese().M[23]));
    EXPECT_TRUE(sameTexts(readMine(mixed), expected));

    // Lines that differ in what no reader sees give the same texts.
    QStringList other = english;
    // A lower-case key with spaces around the equals sign, two lines in swapped order and a
    // trailing comment line all read as the untouched section.
    other[0] = "b1 = Left to Right";
    other.swapItemsAt(1, 2);
    other.append(";a comment");
    EXPECT_TRUE(sameTexts(readMine(other), builtinEnglish()));
}

TEST(LanguageTable, ABuiltInLanguageReadBackIsTheRecordItsListingSays)
{
    // A record made field by field from what the listing says: its name, its id and the
    // built-in texts, every other code unit zero.
    const auto made = [](const LanguageRecord &builtin, QStringView name, uint16_t id) {
        LanguageRecord record = builtin;
        // Zero-filled before the name is copied in, so the padding in the name field compares
        // equal under the whole-record memcmp.
        std::fill(std::begin(record.name), std::end(record.name), u'\0');
        std::copy(name.utf16(), name.utf16() + name.size(), record.name);
        record.langId = id;
        return record;
    };
    const auto same = [](const LanguageRecord &a, const LanguageRecord &b) {
        return std::memcmp(&a, &b, sizeof(LanguageRecord)) == 0;
    };
    const QString sections = u'[' + fieldText(builtinEnglish().name) + "]\n" + writtenSection(builtinEnglish()).join(u'\n') +
                             "\n[" + fieldText(builtinChinese().name) + "]\n" +
                             writtenSection(builtinChinese()).join(u'\n') + u'\n';
    struct Case {
        QString listed;
        const LanguageRecord &builtin;
        QString name;
        uint16_t id;
    };
    // The id comes only from the listing: with none it is 0 even for the built-in English, and
    // "804" reads as 0x0804 without a leading zero.
    const Case cases[] = {
        {"English", builtinEnglish(), "English", 0},          // as the exit lists it
        {"English,0409", builtinEnglish(), "English", 0x0409}, // with the built-in id
        {"English,0809", builtinEnglish(), "English", 0x0809}, // with another id
        {QStringLiteral("简体中文"), builtinChinese(), QStringLiteral("简体中文"), 0},
        {QStringLiteral("简体中文,804"), builtinChinese(), QStringLiteral("简体中文"), 0x0804},
        {"english", builtinEnglish(), "english", 0},          // the section found without regard to case
    };
    for (const Case &c : cases) {
        LanguageTable table;
        table.ReadLanguages(iniFrom("[Language]\n1=" + c.listed + u'\n' + sections));
        EXPECT_TRUE(same(table.record(0), made(c.builtin, c.name, c.id))) << c.listed.toStdString();
    }
    // A value ends at a NUL, with all after it.
    LanguageTable table;
    // Everything from the NUL onward is dropped, including ",0409", so the name is English and the
    // id 0.
    table.ReadLanguages(iniFrom(QStringLiteral("[Language]\n1=English") + QChar(0) + "x,0409\n" + sections));
    EXPECT_TRUE(same(table.record(0), made(builtinEnglish(), QStringLiteral("English"), 0)));
    // Two starts give records that stay apart: a language read back is no other record.
    LanguageTable first;
    // The same name listed twice gives two separate records with their own ids.
    first.ReadLanguages(iniFrom("[Language]\n1=English\n2=English,0409\n" + sections));
    ASSERT_GE(first.count(), 2);
    EXPECT_EQ(first.record(0).langId, 0);
    EXPECT_EQ(first.record(1).langId, 0x0409);
    // Reading leaves the shared built-in English record with its own id.
    EXPECT_EQ(builtinEnglish().langId, 0x0409);
}

TEST(LanguageTable, AChineseLanguageIsKnownByItsIdOrWithoutOneByItsName)
{
    const auto speaks = [](const QString &listed) {
        LanguageTable table;
        table.ReadLanguages(iniFrom("[Language]\n1=" + listed + u'\n'));
        return speaksChinese(table.record(0));
    };
    // With no id given, the name alone decides; both Chinese names count, while Mine and the other
    // two names do not.
    EXPECT_TRUE(speaks(QStringLiteral("简体中文")));
    EXPECT_TRUE(speaks(QStringLiteral("繁体中文")));
    EXPECT_TRUE(speaks("Mine,0804"));
    EXPECT_TRUE(speaks("Mine,0C04"));  // Chinese as Hong Kong writes it
    EXPECT_FALSE(speaks("Mine"));
    EXPECT_FALSE(speaks(QStringLiteral("日文")));
    EXPECT_FALSE(speaks(QStringLiteral("英文")));
    // An id the file gives is the one that counts.
    EXPECT_FALSE(speaks(QStringLiteral("简体中文,0409")));
}
