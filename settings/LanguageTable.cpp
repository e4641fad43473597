// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/LanguageTable.h"

#include "settings/IniFile.h"
#include "settings/IniLines.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

namespace tessivo {
namespace {

// The 63 texts of a built-in language in settings-file order.
using BuiltinTexts = std::array<const char16_t *, 63>;

constexpr BuiltinTexts kChineseTexts = {
    u"从左到右开", // B1
    u"从右到左开", // B2
    u"从上到下开", // B3
    u"从下到上开", // B4
    u"从中间到两边开", // B5
    u"从两边到中间开", // B6
    u"全显开", // B7
    u"逆时针旋转", // D1
    u"顺时针旋转", // D2
    u"闪烁2次", // D3
    u"停留", // D4
    u"从右到左关", // E1
    u"从左到右关", // E2
    u"从下到上关", // E3
    u"从上到下关", // E4
    u"从两边到中间关", // E5
    u"从中间到两边关", // E6
    u"全灭", // E7
    u"打开", // C1
    u"保存", // C2
    u"清除", // C3
    u"LED类型", // C4
    u"用户字库", // C5
    u"系统字库", // C6
    u"语言", // C7
    u"显示内容", // C8
    u"开幕方式", // C9
    u"闭幕方式", // C10
    u"灯色", // C11
    u"开始", // C12
    u"停止", // C13
    u"发送", // C14
    u"退出", // C15
    u"提示", // C16
    u"中间过程", // C17
    u"用中间过程", // C18
    u"使用用户字库时:[b]  英文每段最多可以[b]输入18个字", // L1
    u"使用用户字库时:[b]  英文每段最多可以[b]输入18个字[b]  中文每段最多可以[b]输入12个字", // L2
    u"使用用户字库时:[b]  英文每段最多可以[b]输入18个字[b]  中文每段最多可以[b]输入9个字", // L3
    u"撤消", // M1
    u"重复", // M2
    u"剪切", // M3
    u"复制", // M4
    u"粘贴字符图形", // M5
    u"粘贴自文本", // M6
    u"删除", // M7
    u"全选", // M8
    u"清除图板", // M9
    u"粘贴", // M10
    u"左转90度", // M11
    u"右转90度", // M12
    u"旋转180度", // M13
    u"水平镜向", // M14
    u"垂直镜向", // M15
    u"反色", // M16
    u"镂空", // M17
    u"红色", // M18
    u"绿色", // M19
    u"蓝色", // M20
    u"黄色", // M21
    u"网格大小", // M22
    u"旋转", // M23
    u"镜向", // M24
};

constexpr BuiltinTexts kEnglishTexts = {
    u"Left to Right", // B1
    u"Right to Left", // B2
    u"Up to Down", // B3
    u"Down to Up", // B4
    u"Middle to Two nearby", // B5
    u"Two nearby to Middle", // B6
    u"All display", // B7
    u"Contra rotation", // D1
    u"Clockwise rotation", // D2
    u"Flash 2 times", // D3
    u"Remain", // D4
    u"From right to left", // E1
    u"From left to right", // E2
    u"From down to up", // E3
    u"From up to down", // E4
    u"From middle to two nearby", // E5
    u"From two nearby to middle", // E6
    u"All extinguishes", // E7
    u"Open", // C1
    u"Save", // C2
    u"Clear", // C3
    u"LedType", // C4
    u"UserFont", // C5
    u"SysFont", // C6
    u"Language", // C7
    u"Dispaly Data", // C8
    u"Open Option", // C9
    u"Close Option", // C10
    u"Color", // C11
    u"Start", // C12
    u"Stop", // C13
    u"Send", // C14
    u"Exit", // C15
    u"Note", // C16
    u"Middle Option", // C17
    u"Use Middle Option", // C18
    u"English each section most may input 18 characters", // L1
    u"English each section most may input 18 characters.", // L2
    u"English each section most may input 18 characters.", // L3
    u"Undo", // M1
    u"Redo", // M2
    u"Cut", // M3
    u"Copy", // M4
    u"Paste Graph", // M5
    u"Paste Text", // M6
    u"Delete", // M7
    u"Select All", // M8
    u"Clear All", // M9
    u"Paste", // M10
    u"Left Rotate 90", // M11
    u"Right Rotate 90", // M12
    u"Rotate 180", // M13
    u"Horizontal Mirror", // M14
    u"Vertical Mirror", // M15
    u"Inverse Color", // M16
    u"Hollow", // M17
    u"Red", // M18
    u"Green", // M19
    u"Blue", // M20
    u"Yellow", // M21
    u"Grid Size", // M22
    u"Rotate", // M23
    u"Mirror", // M24
};

LanguageRecord makeRecord(const char16_t *name, uint16_t langId, const BuiltinTexts &texts)
{
    LanguageRecord record{};
    setField(record.name, QString::fromUtf16(name));
    record.langId = langId;
    auto keys = languageKeys(record);
    for (size_t i = 0; i < keys.size(); ++i) {
        const QString text = QString::fromUtf16(texts[i]);
        std::fill(keys[i].field, keys[i].field + keys[i].size, u'\0');
        std::copy(text.utf16(), text.utf16() + std::min<qsizetype>(text.size(), keys[i].size - 1),
                  keys[i].field);
    }
    return record;
}

const QString kLanguageSection = QStringLiteral("Language");
const QString kCodePageSection = QStringLiteral("LangCodePage");
constexpr int kMaxValue = 159;   // a "Language" value
constexpr int kMaxName = 39;

/// Reads hexadecimal digits up to the first other character; no digit gives 0.
uint16_t parseHex(QStringView text)
{
    uint32_t value = 0;
    for (const QChar c : text) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            break;
        value = (value << 4 | uint32_t(digit)) & 0xFFFFF;
    }
    return uint16_t(value);
}

/// The keys "1" to "16" of the section that lists the languages.
const QString &numberKey(int k)
{
    static const std::array<QString, LanguageTable::kMaxLanguages + 1> keys = [] {
        std::array<QString, LanguageTable::kMaxLanguages + 1> made;
        for (int i = 1; i <= LanguageTable::kMaxLanguages; ++i)
            made[size_t(i)] = QString::number(i);
        return made;
    }();
    return keys[size_t(k)];
}

bool sameName(QStringView a, const char16_t *b)
{
    return a.compare(QStringView(b), Qt::CaseInsensitive) == 0;
}

/// The letters of the 63 keys in their order and how many keys each has (B1-B7, D1-D4 ...).
struct KeyGroup {
    char letter;
    int8_t count;
};
constexpr std::array<KeyGroup, 6> kKeyGroups = {{{'B', 7}, {'D', 4}, {'E', 7}, {'C', 18}, {'L', 3}, {'M', 24}}};
static_assert([] {
    int keys = 0;
    for (const KeyGroup &group : kKeyGroups)
        keys += group.count;
    return keys;
}() == 63);

/// The 63 keys' names, made once: every reading and writing of a language asks.
const std::array<QString, 63> &keyNames()
{
    static const std::array<QString, 63> names = [] {
        std::array<QString, 63> made;
        size_t k = 0;
        for (const KeyGroup &group : kKeyGroups)
            for (int i = 1; i <= group.count; ++i)
                made[k++] = QChar(group.letter) + QString::number(i);
        return made;
    }();
    return names;
}

/// The place of the text of key `name` among the 63, without regard to case; -1 for
/// a name that is none of them. No character beyond ASCII folds to one of their
/// letters or digits, so a name that equals one is made of the same ASCII characters.
int keySlot(QStringView name)
{
    // Where each letter's texts start among the 63 and how many it has; a letter of
    // none has none. Looked up rather than compared: every line of a language asks.
    struct Letter {
        int8_t first;
        int8_t count;
    };
    static constexpr std::array<Letter, 26> kLetters = [] {
        std::array<Letter, 26> letters{};
        int8_t first = 0;
        for (const KeyGroup &group : kKeyGroups) {
            letters[size_t(group.letter - 'A')] = {first, group.count};
            first = int8_t(first + group.count);
        }
        return letters;
    }();
    const char16_t *c = name.utf16();
    const qsizetype size = name.size();
    if (size_t(size - 2) > 1 || unsigned(c[1] - u'1') > 8u || (size == 3 && unsigned(c[2] - u'0') > 9u))
        return -1;
    const int number = size == 2 ? c[1] - u'0' : (c[1] - u'0') * 10 + (c[2] - u'0');
    const unsigned letter = unsigned((c[0] | 0x20) - u'a');
    if (letter >= kLetters.size())
        return -1;
    const Letter found = kLetters[letter];
    return number <= found.count ? found.first + number - 1 : -1;
}

/// The number of a key "1" to "16" of the section that lists the languages; 0 for
/// another name. Digits have no case, and nothing beyond ASCII folds to one.
int numberOf(QStringView name)
{
    const char16_t *c = name.utf16();
    if (name.size() == 1 && c[0] >= u'1' && c[0] <= u'9')
        return c[0] - u'0';
    if (name.size() == 2 && c[0] == u'1' && c[1] >= u'0' && c[1] <= u'6')
        return 10 + (c[1] - u'0');
    return 0;
}

/// The values of the keys "1" to "16" (at index 1 to 16), each cut to its field,
/// from one pass over the section that lists the languages; empty where a key is
/// missing. They show the file's text until its next write.
std::array<QStringView, LanguageTable::kMaxLanguages + 1> listedLanguages(const IniFile &ini)
{
    std::array<QStringView, LanguageTable::kMaxLanguages + 1> values{};
    uint32_t seen = 0;
    ini.forEachKey(kLanguageSection, [&](QStringView name, QStringView value) {
        const int k = numberOf(name);
        if (k == 0 || (seen >> k & 1) != 0)
            return;
        seen |= uint32_t(1) << k;
        values[size_t(k)] = IniFile::cut(value, kMaxValue);
    });
    return values;
}

/// Where each of the 63 texts is in a record, in code units from its start, and its
/// field's size.
struct FieldPlace {
    uint16_t offset;
    uint16_t size;
};

/// Calls `field(k, text, size)` for the 63 texts of a record in their key order.
template <class Record, class OnField>
void forEachField(Record &record, OnField field)
{
    int k = 0;
    const auto add = [&](auto &fields, int count) {
        for (int i = 0; i < count; ++i, ++k)
            field(k, fields[i], int(std::size(fields[i])));
    };
    add(record.B, 7);
    add(record.D, 4);
    add(record.E, 7);
    add(record.C, 18);
    add(record.L, 3);
    add(record.M, 24);
}

const std::array<FieldPlace, 63> &fieldPlaces()
{
    static const std::array<FieldPlace, 63> places = [] {
        std::array<FieldPlace, 63> made{};
        auto probe = std::make_unique<LanguageRecord>();
        const char16_t *start = reinterpret_cast<const char16_t *>(probe.get());
        forEachField(*probe, [&](int k, char16_t *text, int size) {
            made[size_t(k)] = {uint16_t(text - start), uint16_t(size)};
        });
        return made;
    }();
    return places;
}

/// The 63 keys of a language's section, as a list written together.
const IniFile::Keys &languageKeyList()
{
    static const IniFile::Keys keys({keyNames().begin(), keyNames().end()});
    return keys;
}

/// A built-in language's section as the exit writes it, made once: its name and its 63
/// "key=text" lines. Every start reads both sections, and a section of exactly these
/// lines reads as the built-in texts without a look at each line.
struct BuiltinSection {
    const LanguageRecord *record = nullptr;
    /// The record as the next start reads it back: the exit lists a language by its
    /// name alone, so it comes back without its id.
    std::shared_ptr<const LanguageRecord> listedByName;
    QString name;
    std::optional<IniFile::SectionBlock> block;
    /// Each line reads back as its key and text (always so for texts without spaces at
    /// their ends, quotes around them or a NUL); a section that does not is read line by line.
    bool readsAsWritten = true;
};

BuiltinSection makeSection(const LanguageRecord &record)
{
    BuiltinSection section;
    section.record = &record;
    auto byName = std::make_shared<LanguageRecord>(record);
    byName->langId = 0;
    section.listedByName = std::move(byName);
    section.name = fieldText(record.name);
    std::array<QStringView, 63> texts;
    forEachField(record, [&texts](int k, const char16_t *text, int size) { texts[size_t(k)] = fieldView(text, size); });
    section.block.emplace(languageKeyList(), texts.data());
    const std::array<QString, 63> &names = keyNames();
    for (size_t i = 0; i < texts.size(); ++i) {
        const QStringView line = section.block->lines()[i];
        const std::optional<ini::KeyLine> key = ini::keyLine(line);
        section.readsAsWritten = section.readsAsWritten && key && key->key == names[i] &&
                                 ini::valueAfter(line, key->equals) == texts[i];
    }
    return section;
}

const std::array<BuiltinSection, 2> &builtinSections();

/// The built-in language whose section, exactly as the program writes it, the file
/// holds under `section`; null when the section has other lines.
const BuiltinSection *writtenBuiltin(const IniFile &ini, QStringView section)
{
    static const std::array<const IniFile::SectionBlock *, 2> written = {&*builtinSections()[0].block,
                                                                         &*builtinSections()[1].block};
    const int which = ini.sectionLinesAre(section, written);
    if (which < 0 || !builtinSections()[size_t(which)].readsAsWritten)
        return nullptr;
    return &builtinSections()[size_t(which)];
}

/// Reads a language's 63 texts into a record, every code unit of its fields written
/// (zero after each text): a built-in language's written section gives its texts, any
/// other section is read in one pass over its lines: each key's first line, as a
/// look-up finds it, cut to its field; a text the section lacks is empty.
void readTexts(const IniFile &ini, QStringView section, const BuiltinSection *written, LanguageRecord &record)
{
    // The texts are the record's last fields, from B1 to the end, with nothing between
    // the name, the id and them.
    static_assert(offsetof(LanguageRecord, B) == sizeof(LanguageRecord::name) + sizeof(LanguageRecord::langId));
    static_assert(offsetof(LanguageRecord, M) + sizeof(LanguageRecord::M) == sizeof(LanguageRecord));
    if (written) {
        std::memcpy(record.B, written->record->B, sizeof(LanguageRecord) - offsetof(LanguageRecord, B));
        return;
    }
    std::memset(record.B, 0, sizeof(LanguageRecord) - offsetof(LanguageRecord, B));
    const std::array<FieldPlace, 63> &places = fieldPlaces();
    char16_t *const start = reinterpret_cast<char16_t *>(&record);
    uint64_t seen = 0;
    ini.forEachKey(section, [&](QStringView name, QStringView value) {
        const int k = keySlot(name);
        if (k < 0 || (seen >> k & 1) != 0)
            return;
        seen |= uint64_t(1) << k;
        const FieldPlace place = places[size_t(k)];
        const QStringView text = IniFile::cut(value, place.size - 1);
        if (!text.isEmpty())
            std::memcpy(start + place.offset, text.utf16(), size_t(text.size()) * sizeof(char16_t));
    });
}

} // namespace

std::array<LanguageKey, 63> languageKeys(LanguageRecord &record)
{
    const std::array<QString, 63> &names = keyNames();
    std::array<LanguageKey, 63> keys{};
    forEachField(record, [&](int k, char16_t *text, int size) { keys[size_t(k)] = {&names[size_t(k)], text, size}; });
    return keys;
}

const LanguageRecord &builtinChinese()
{
    static const LanguageRecord record = makeRecord(u"简体中文", 0x0804, kChineseTexts);
    return record;
}

const LanguageRecord &builtinEnglish()
{
    static const LanguageRecord record = makeRecord(u"English", 0x0409, kEnglishTexts);
    return record;
}

const std::array<CodePageEntry, 9> &langCodePages()
{
    static const std::array<CodePageEntry, 9> entries = {{
        {u"简体中文", 0x0804},
        {u"繁体中文", 0x0404},
        {u"日文", 0x0011},
        {u"韩文", 0x0012},
        {u"英文", 0x0409},
        {u"法文", 0x040C},
        {u"德文", 0x0007},
        {u"意大利文", 0x0010},
        {u"西班牙文", 0x000A},
    }};
    return entries;
}

bool speaksChinese(const LanguageRecord &record)
{
    // The exit lists the built-in languages by their names alone, and so may a user.
    uint16_t id = record.langId;
    if (id == 0) {
        const QStringView name = fieldView(record.name);
        for (const CodePageEntry &entry : langCodePages()) {
            if (name == fieldView(entry.name)) {
                id = entry.langId;
                break;
            }
        }
    }
    return (id & 0x3FF) == 0x004;
}

namespace {

const std::array<BuiltinSection, 2> &builtinSections()
{
    static const std::array<BuiltinSection, 2> sections = {makeSection(builtinChinese()),
                                                           makeSection(builtinEnglish())};
    return sections;
}

/// A built-in record as the table holds it: shared, owned by no one.
std::shared_ptr<const LanguageRecord> builtin(const LanguageRecord &record)
{
    return std::shared_ptr<const LanguageRecord>(std::shared_ptr<const void>(), &record);
}

} // namespace

LanguageTable::LanguageTable() : records_{builtin(builtinChinese())} {}

void LanguageTable::ReadLanguages(const IniFile &ini)
{
    needChinese_ = needEnglish_ = true;
    records_.clear();
    const std::array<QStringView, kMaxLanguages + 1> listed = listedLanguages(ini);
    for (int k = 1; k <= kMaxLanguages; ++k) {
        const QStringView value = listed[size_t(k)];
        const qsizetype comma = value.indexOf(u',');
        const QStringView name = IniFile::cut(comma < 0 ? value : value.left(comma), kMaxName);
        if (name.isEmpty())
            continue;
        const uint16_t langId = comma >= 0 ? parseHex(value.mid(comma + 1)) : 0;
        // The record's name field ends at the first NUL, and so does its section's name.
        const QStringView section = fieldView(name.utf16(), name.size());
        if (sameName(section, builtinChinese().name))
            needChinese_ = false;
        if (sameName(section, builtinEnglish().name))
            needEnglish_ = false;
        // A built-in language under its own name, with its section as the program writes
        // it, is a record made once, shared rather than copied: the built-in one itself
        // when it comes with the built-in id, or without an id as the exit lists it.
        const BuiltinSection *written = writtenBuiltin(ini, section);
        if (written && name == QStringView(written->name)) {
            if (langId == written->record->langId) {
                records_.push_back(builtin(*written->record));
                continue;
            }
            if (langId == 0) {
                records_.push_back(written->listedByName);
                continue;
            }
        }
        // Its texts are all written by readTexts, zero where they end.
        auto record = std::make_shared_for_overwrite<LanguageRecord>();
        std::fill(std::copy(name.utf16(), name.utf16() + name.size(), record->name), std::end(record->name), u'\0');
        record->langId = langId;
        readTexts(ini, section, written, *record);
        records_.push_back(std::move(record));
    }
    current_ = 0;

    const auto addBuiltin = [this](bool &need, const LanguageRecord &record) {
        if (!need)
            return;
        if (count() < kMaxLanguages) {
            current_ = count();
            records_.push_back(builtin(record));
        } else {
            need = false;
        }
    };
    addBuiltin(needEnglish_, builtinEnglish());
    addBuiltin(needChinese_, builtinChinese());
}

void LanguageTable::WriteLanguages(IniFile &ini) const
{
    if (!needChinese_ && !needEnglish_)
        return;
    const int first = std::max(0, count() - int(needChinese_) - int(needEnglish_));
    // The built-in languages go behind every key the file uses, so that no language of
    // the user's is replaced and the order of the table stays the same at the next
    // start. A file whose keys 1 to n are its n languages gets keys n + 1 and n + 2.
    const std::array<QStringView, kMaxLanguages + 1> listed = listedLanguages(ini);
    int used = kMaxLanguages;
    while (used > 0 && listed[size_t(used)].isEmpty())
        --used;
    // A language without a key left is added again at the next start.
    const int last = std::min(count(), first + kMaxLanguages - used);
    for (int r = first; r < last; ++r)
        ini.writeString(kLanguageSection, numberKey(used + 1 + (r - first)), name(r));
    for (int r = first; r < last; ++r) {
        // The languages written are the built-in ones, whose lines are made once.
        const LanguageRecord &record = *records_[size_t(r)];
        const auto builtin = std::find_if(builtinSections().begin(), builtinSections().end(),
                                          [&record](const BuiltinSection &section) { return section.record == &record; });
        if (builtin != builtinSections().end()) {
            ini.writeStrings(builtin->name, *builtin->block);
            continue;
        }
        std::array<QStringView, 63> texts;
        forEachField(record, [&texts](int k, const char16_t *text, int size) { texts[size_t(k)] = fieldView(text, size); });
        ini.writeStrings(fieldText(record.name), languageKeyList(), texts.data());
    }
}

void LanguageTable::WriteLangCodePage(IniFile &ini)
{
    // The same nine lines at every exit, made once.
    static const std::array<QString, 9> values = [] {
        const std::array<CodePageEntry, 9> &entries = langCodePages();
        std::array<QString, 9> made;
        for (size_t k = 0; k < entries.size(); ++k)
            made[k] = fieldText(entries[k].name) + u',' +
                      QString::number(entries[k].langId, 16).rightJustified(4, u'0').toUpper();
        return made;
    }();
    static const IniFile::Keys keys({numberKey(1), numberKey(2), numberKey(3), numberKey(4), numberKey(5),
                                     numberKey(6), numberKey(7), numberKey(8), numberKey(9)});
    static const IniFile::SectionBlock block = [] {
        std::array<QStringView, 9> views;
        for (size_t k = 0; k < values.size(); ++k)
            views[k] = values[k];
        return IniFile::SectionBlock(keys, views.data());
    }();
    ini.writeStrings(kCodePageSection, block);
}

} // namespace tessivo
