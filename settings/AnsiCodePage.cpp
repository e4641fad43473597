// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/AnsiCodePage.h"

#include <QStringEncoder>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <map>
#include <memory>

namespace tessivo {
namespace {

constexpr int kDefaultCodePage = 1252;
int currentCodePage = 0;  // 0: not chosen yet

constexpr const char *kWindows1252Name = "CP1252";

const char *iconvName(int codePage)
{
    switch (codePage) {
    case 936: return "CP936";
    case 950: return "CP950";
    case 932: return "CP932";
    case 949: return "CP949";
    default: return kWindows1252Name;
    }
}

// Windows-1252 beyond ASCII: the characters of bytes 0x80 to 0x9F, 0 for the five bytes
// it leaves out; bytes 0xA0 to 0xFF are the same as in Latin-1.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

/// Windows-1252 as Unicode, a code unit for each byte; U+FFFD for the five bytes it
/// leaves out, as a converter marks them.
constexpr std::array<char16_t, 256> kWindows1252 = [] {
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[size_t(b)] = b < 0x80 || b >= 0xA0 ? char16_t(b)
                           : kWindows1252High[b - 0x80] != 0 ? kWindows1252High[b - 0x80]
                                                             : char16_t(0xFFFD);
    return table;
}();

/// Every code page iconvName does not name otherwise is taken as Windows-1252.
bool isWindows1252(int codePage)
{
    return iconvName(codePage) == kWindows1252Name;
}

/// Bytes of Windows-1252 as Unicode: a look-up for each byte, no converter to call for a line.
void appendWindows1252(QString &into, QByteArrayView bytes)
{
    const qsizetype at = into.size();
    const qsizetype size = bytes.size();
    into.resize(at + size);
    char16_t *out = reinterpret_cast<char16_t *>(into.data()) + at;
    const auto *in = reinterpret_cast<const uint8_t *>(bytes.data());
    qsizetype i = 0;
    // Eight bytes a round: a long line is compared with its end once for every eight.
    for (; i + 8 <= size; i += 8)
        for (int k = 0; k < 8; ++k)
            out[i + k] = kWindows1252[in[i + k]];
    for (; i < size; ++i)
        out[i] = kWindows1252[in[i]];
}

/// An iconv descriptor for one conversion, closed with the object.
class Iconv {
public:
    Iconv(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (ok())
            iconv_close(cd_);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;
    bool ok() const { return cd_ != iconv_t(-1); }
    /// One step of a conversion, as iconv takes it. A step that stops at bytes it cannot
    /// convert (or a cut character) puts the descriptor back in its initial state, so
    /// that every conversion starts from it: the code pages keep no state of their own.
    size_t convert(char **in, size_t *inLeft, char **out, size_t *outLeft) const
    {
        const size_t result = iconv(cd_, in, inLeft, out, outLeft);
        if (result == size_t(-1) && errno != E2BIG) {
            const int error = errno;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            errno = error;
        }
        return result;
    }

private:
    iconv_t cd_;
};

/// The descriptor of one direction of one code page, opened once per thread and shared
/// by all its conversions: a settings file is read and written a line at a time, and the
/// first bytes of characters are answered one code at a time.
const Iconv &openedConverter(int codePage, bool toCodePage)
{
    thread_local std::map<std::pair<int, bool>, std::unique_ptr<Iconv>> open;
    // A file's lines ask for the same converter one after another.
    thread_local const Iconv *last = nullptr;
    thread_local std::pair<int, bool> lastKey;
    if (last && lastKey == std::pair{codePage, toCodePage})
        return *last;
    std::unique_ptr<Iconv> &cd = open[{codePage, toCodePage}];
    if (!cd)
        cd = toCodePage ? std::make_unique<Iconv>(iconvName(codePage), "UTF-16LE")
                        : std::make_unique<Iconv>("UTF-16LE", iconvName(codePage));
    last = cd.get();
    lastKey = {codePage, toCodePage};
    return *cd;
}

// One converter per code page, answering each code once and remembering the answer,
// in blocks of 256 codes made when a code of the block is first asked.
class Converter {
public:
    explicit Converter(int codePage) : codePage_(codePage) {}

    uint8_t firstByte(uint16_t code)
    {
        if (code < 0x80)
            return uint8_t(code);  // every supported code page keeps ASCII and the controls
        std::unique_ptr<Block> &block = known_[code >> 8];
        if (!block) {
            block = std::make_unique<Block>();
            block->fill(-1);
        }
        int16_t &answer = (*block)[code & 0xFF];
        if (answer < 0)
            answer = convert(code);
        return uint8_t(answer);
    }

private:
    uint8_t convert(uint16_t code)
    {
        const Iconv &opened = openedConverter(codePage_, true);
        if (!opened.ok())
            return '?';
        char16_t in[1] = {char16_t(code)};
        char out[8] = {};
        char *inPtr = reinterpret_cast<char *>(in);
        char *outPtr = out;
        size_t inLeft = sizeof in, outLeft = sizeof out;
        if (opened.convert(&inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || outPtr == out)
            return '?';
        return uint8_t(out[0]);
    }

    using Block = std::array<int16_t, 256>;
    int codePage_;
    std::array<std::unique_ptr<Block>, 256> known_;
};

} // namespace

int codePageForLocale(const std::string &locale)
{
    const auto startsWith = [&locale](const char *prefix) {
        return locale.rfind(prefix, 0) == 0;
    };
    if (startsWith("zh_TW") || startsWith("zh_HK") || startsWith("zh_MO"))
        return 950;
    if (startsWith("zh"))
        return 936;
    if (startsWith("ja"))
        return 932;
    if (startsWith("ko"))
        return 949;
    return kDefaultCodePage;
}

int ansiCodePage()
{
    if (currentCodePage == 0) {
        // The locale the user asked for, in the order the C library consults it.
        std::string locale;
        for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            const char *value = std::getenv(name);
            if (value && *value) {
                locale = value;
                break;
            }
        }
        currentCodePage = codePageForLocale(locale);
    }
    return currentCodePage;
}

void setAnsiCodePage(int codePage) { currentCodePage = codePage; }

uint8_t windows1252Byte(uint16_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return uint8_t(code);
    for (int i = 0; i < 32; ++i)
        if (kWindows1252High[i] == code)  // never 0 here: the bytes left out match nothing
            return uint8_t(0x80 + i);
    return '?';
}

uint8_t ansiFirstByte(uint16_t code, int codePage)
{
    // The default code page is a table of its own: no converter to load at start-up.
    if (isWindows1252(codePage))
        return windows1252Byte(code);
    static std::map<int, std::unique_ptr<Converter>> converters;
    auto &converter = converters[codePage];
    if (!converter)
        converter = std::make_unique<Converter>(codePage);
    return converter->firstByte(code);
}

uint8_t ansiFirstByte(uint16_t code) { return ansiFirstByte(code, ansiCodePage()); }

namespace {

/// Every code page here keeps ASCII as it is.
bool isAscii(const char *bytes, qsizetype size)
{
    return QtPrivate::isAscii(QLatin1StringView(bytes, size));
}

} // namespace

QString decodeCodePage(const QByteArray &bytes, int codePage)
{
    QString text;
    appendDecoded(text, bytes, codePage);
    return text;
}

void appendDecoded(QString &into, QByteArrayView bytes, int codePage)
{
    if (isAscii(bytes.data(), bytes.size())) {
        into.append(QLatin1StringView(bytes.data(), bytes.size()));
        return;
    }
    if (isWindows1252(codePage)) {
        appendWindows1252(into, bytes);
        return;
    }
    const Iconv &opened = openedConverter(codePage, false);
    if (!opened.ok()) {
        into.append(QLatin1StringView(bytes.data(), bytes.size()));
        return;
    }
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0) {
        char16_t out[256];
        char *outPtr = reinterpret_cast<char *>(out);
        size_t outLeft = sizeof out;
        const char *const from = in;
        const size_t result = opened.convert(&in, &inLeft, &outPtr, &outLeft);
        into.append(reinterpret_cast<const QChar *>(out), qsizetype((sizeof out - outLeft) / 2));
        if (result == size_t(-1) && errno != E2BIG) {
            // A byte the code page does not define (or a cut lead byte): mark it, go on
            // after it. A converter may have taken the bad bytes before it says so (the
            // line's last byte, or CP949's A2 E8): it then stops at an ASCII byte, which
            // stands for itself and is read next.
            into.append(QChar(0xFFFD));
            if (inLeft > 0 && (in == from || uint8_t(*in) >= 0x80)) {
                ++in;
                --inLeft;
            }
        }
    }
}

bool decodesByteForByte(int codePage)
{
    return isWindows1252(codePage);
}

std::optional<QByteArray> encodeCodePage(const QString &text, int codePage)
{
    QByteArray bytes;
    if (!appendEncoded(bytes, text, codePage))
        return std::nullopt;
    return bytes;
}

bool appendEncoded(QByteArray &into, QStringView text, int codePage)
{
    if (QtPrivate::isAscii(text)) {
        // ASCII is its own UTF-8.
        const qsizetype at = into.size();
        into.resize(at + text.size());
        QStringEncoder ascii(QStringEncoder::Utf8);
        ascii.appendToBuffer(into.data() + at, text);
        return true;
    }
    const Iconv &opened = openedConverter(codePage, true);
    if (!opened.ok())
        return false;
    const qsizetype start = into.size();
    char *in = reinterpret_cast<char *>(const_cast<char16_t *>(text.utf16()));
    size_t inLeft = size_t(text.size()) * 2;
    while (inLeft > 0) {
        char out[512];
        char *outPtr = out;
        size_t outLeft = sizeof out;
        const size_t result = opened.convert(&in, &inLeft, &outPtr, &outLeft);
        into.append(out, qsizetype(sizeof out - outLeft));
        if (result == size_t(-1) ? errno != E2BIG : result > 0) {
            into.truncate(start);  // no place for a character, or only an approximation
            return false;
        }
    }
    return true;
}

} // namespace tessivo
