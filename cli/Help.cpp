// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Help.h"

#include "cli/Arguments.h"
#include "glyphs/Symbols.h"
#include "rows/LedType.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace tessivo {

namespace {

// Pairs an exit status with the words that --help prints beside it in its "Exit status" list.
struct StatusInfo {
    int status;
    const char *meaning;
};
// Each entry becomes one line of the help's status list, in this order. The numbers come from the
// cli:: constants, and commandLineHelp right-aligns them in two columns.
constexpr StatusInfo kStatuses[] = {
    {cli::kOk, "done (--list: a display answers)"},
    {cli::kFailed, "another failure (the window: no display server)"},
    {cli::kUsage, "wrong arguments"},
    {cli::kOpenError, "the project or message file cannot be opened, or is damaged"},
    {cli::kNoData, "no row holds a character (--send, --save, --animation)"},
    {cli::kNoDisplay, "no display answers"},
    {cli::kTooLarge, "the image is too large for the display"},
    {cli::kConnectFailure, "the display cannot be opened"},
    {cli::kWriteError, "a write to the display failed"},
    {cli::kReadError, "a read from the display failed"},
    {cli::kDeviceStatus, "the display answered with an error status"},
    {cli::kWriteFailure, "the display did not take the image"},
    {cli::kBadEffect, "an effect no list holds"},
    {cli::kTooManyRows, "more than twelve rows"},
    {cli::kBadPicture, "a picture that cannot be read (the reason is named)"},
    {cli::kRowFull, "a row that does not fit, or with --strict a character without a glyph"},
    {cli::kNoFont, "--font names no installed font family"},
    {cli::kCannotWrite, "the file for --save or --animation cannot be written"},
};

// These are indexed by effect kind 0, 1 and 2, as effectNames(kind) is. They give the headings of
// --help and of --effects, and, lowercased, the keys of --effects --json.
const char *const kKindNames[] = {"Opening", "Middle", "Closing"};
// wrapped() aims for this width. A single word longer than the room left is still written whole,
// so such a line can pass it.
constexpr int kWidth = 79;

/// `text` in lines of at most kWidth columns, the first after `first` (already written
/// on the line, `indent` columns wide) and the others indented as far.
QString wrapped(const QString &text, int indent)
{
    QString out;
    int column = indent;
    // Splitting on spaces with SkipEmptyParts collapses runs of spaces. Words joined by
    // non-breaking spaces count as one word, which the effect list in commandLineHelp relies on.
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // A word moves to a new indented line only when a word is already on this line and the
        // word plus one space would pass kWidth. For example, with indent 28 and column 70, a
        // 9-letter word gives 70+1+9=80 > 79, so it breaks. The first word always stays where the
        // caller left the cursor.
        if (column > indent && column + 1 + word.size() > kWidth) {
            out += QLatin1Char('\n') + QString(indent, u' ');
            column = indent;
        } else if (column > indent) {
            out += QLatin1Char(' ');
            ++column;
        }
        out += word;
        column += int(word.size());
    }
    return out;
}

} // namespace

// The help is written into a QString through a QTextStream. The flush at the end is what moves the
// buffered text into the string before it is returned.
QString commandLineHelp()
{
    QString text;
    QTextStream out(&text);
    out << "Usage: tessivo [PROJECT.LDAT|MESSAGE.json]\n"
           "       tessivo --send FILE|- [--quiet] [--device N|PATH|--all]\n"
           "       tessivo --text TEXT [--text TEXT]... [OPTIONS] --send|--save FILE|--animation FILE.gif|--preview\n"
           "       tessivo --from MESSAGE.json|- [OPTIONS] --send|--save FILE|--animation FILE.gif|--preview\n"
           "       tessivo --dump FILE|- [--json|--preview]\n"
           "       tessivo --list [--json]\n"
           "       tessivo --effects [--json]\n"
           "       tessivo --symbols [--json]\n"
           "\n"
           "Tessivo composes messages for a spinning LED fan display of 7, 11 or 16 LEDs and sends\n"
           "them to it. Without options it opens its window, with a project if one is named; the\n"
           "options below work without a window.\n"
           "\n"
           "Options:\n";
    // Each known option gets one line: the short and long name (or four spaces in place of a short
    // name, so long names align), then its value placeholder, then its help sentence starting at
    // column 28.
    for (const OptionInfo &option : knownOptions()) {
        QString names = option.shortName ? QStringLiteral("%1, %2").arg(QLatin1StringView(option.shortName),
                                                                         QLatin1StringView(option.name))
                                         : QStringLiteral("    ") + QLatin1StringView(option.name);
        if (option.value)
            names += QLatin1Char(' ') + QLatin1StringView(option.value);
        // The two leading spaces count toward kColumn. For example, "-s, --save FILE" is 15 wide
        // and gets 28-2-15=11 spaces of padding. Names wider than 25 leave no room for a gap, so
        // their sentence starts on the next line.
        constexpr int kColumn = 28;
        out << "  " << names;
        // A long name pushes its sentence onto a line of its own.
        if (names.size() > kColumn - 3)
            out << "\n" << QString(kColumn, u' ');
        else
            out << QString(kColumn - 2 - int(names.size()), u' ');
        // The help sentence is wrapped with its continuation lines indented to kColumn, so they
        // sit under its first line.
        out << wrapped(QString::fromUtf8(option.help), kColumn) << '\n';
    }
    out << "\n"
           "An option's value can follow it or be joined with '=' (--save=FILE); a value that is\n"
           "an option's name must be joined so (--save=--send).\n"
           "\n"
           "Effects, by number (from 0, as projects keep them) or by English name in any case,\n"
           "with spaces or dashes (--open all-display); each applies to the --text rows after it:\n";
    // One wrapped list is printed per effect kind, under the kind's name.
    for (int kind = 0; kind < 3; ++kind) {
        const QStringList names = effectNames(kind);
        QStringList numbered;
        for (int i = 0; i < names.size(); ++i)
            numbered << QStringLiteral("%1 %2").arg(i).arg(names[i]).replace(u' ', QChar::Nbsp);
        // The heading's width is the indent for continuation lines; for example, "  Opening: " is
        // 11 columns.
        const QString head = QStringLiteral("  %1: ").arg(QLatin1StringView(kKindNames[kind]));
        out << head << wrapped(numbered.join(QStringLiteral(", ")), int(head.size())).replace(QChar::Nbsp, u' ')
            << '\n';
    }
    out << "\n"
           "In a text, :NAME: puts a symbol there (tessivo --symbols lists them), :PATH: the\n"
           "picture file PATH (scaled to the LEDs unless --no-scale; ./NAME for a file named\n"
           "like a symbol), and :: is a colon. A character without a glyph is left out and\n"
           "named (an error with --strict); a row that does not fit is an error. A message\n"
           "file is the JSON that --dump --json writes (docs/message-format.md).\n"
           "\n"
           "Exit status:\n";
    // A field width of 2 right-aligns each status, so one- and two-digit codes line up.
    for (const StatusInfo &status : kStatuses)
        out << QStringLiteral("  %1  ").arg(status.status, 2) << status.meaning << '\n';
    out.flush();
    return text;
}

// Prints the application name and version as QCoreApplication holds them, on one line.
QString versionText()
{
    return QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
}

void PrintSymbols(QTextStream &out, bool json)
{
    // A symbol's code at each LED type; the 11- and 16-LED glyph files share theirs.
    const char *const types[] = {"7", "11", "16"};
    // The index of `types` is the LED-type argument given to symbolCode, from 0 to 2.
    const QStringList names = allSymbolNames();
    if (json) {
        QJsonArray array;
        // In JSON, each symbol becomes an object with its name and a "codes" object. That object
        // holds only the LED types for which symbolCode finds a code; a type without one is left
        // out rather than written as null.
        for (const QString &name : names) {
            QJsonObject codes;
            for (int type = 0; type < 3; ++type)
                if (const std::optional<uint16_t> code = symbolCode(name, type))
                    codes[QLatin1StringView(types[type])] = *code;
            array.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("codes"), codes}});
        }
        out << QJsonDocument(array).toJson(QJsonDocument::Indented);
    } else {
        out << "Symbols, written :NAME: in a text, with their codes:\n";
        out << "  name          7 LEDs  11 and 16 LEDs\n";
        for (const QString &name : names) {
            // The text table prints "-" where a type has no code. It prints only the 7- and 11-LED
            // columns, the second standing for 16 LEDs too.
            const auto code = [&](int type) {
                const std::optional<uint16_t> found = symbolCode(name, type);
                return found ? QString::number(*found) : QStringLiteral("-");
            };
            // leftJustified(14) pads ":name:" to 14 columns without cutting longer names. The
            // codes are right-aligned to 6 and 14 columns, so they sit under "7 LEDs" and "11 and
            // 16 LEDs" in the header.
            out << QStringLiteral("  %1%2  %3\n")
                       .arg(QStringLiteral(":%1:").arg(name).leftJustified(14), code(ledtype::k7).rightJustified(6),
                            code(ledtype::k11).rightJustified(14));
        }
    }
    out.flush();
}

// In JSON, the keys are "opening", "middle" and "closing". Each holds an array of {number, name}
// in effectNames order, and the number is the index, the same one the command line accepts.
void PrintEffects(QTextStream &out, bool json)
{
    if (json) {
        QJsonObject lists;
        for (int kind = 0; kind < 3; ++kind) {
            QJsonArray array;
            const QStringList names = effectNames(kind);
            for (int i = 0; i < names.size(); ++i)
                array.append(QJsonObject{{QStringLiteral("number"), i}, {QStringLiteral("name"), names[i]}});
            lists[QString::fromLatin1(kKindNames[kind]).toLower()] = array;
        }
        out << QJsonDocument(lists).toJson(QJsonDocument::Indented);
    } else {
        for (int kind = 0; kind < 3; ++kind) {
            out << kKindNames[kind] << " effects:\n";
            const QStringList names = effectNames(kind);
            // Plain text lists each effect as its index, then its name, under a heading per kind.
            for (int i = 0; i < names.size(); ++i)
                out << QStringLiteral("  %1  ").arg(i) << names[i] << '\n';
        }
    }
    out.flush();
}

} // namespace tessivo
