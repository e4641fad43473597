// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Arguments.h"

#include "document/EffectNames.h"
#include "document/LedColours.h"
#include "document/MessageDocument.h"
#include "rows/LedType.h"
#include "settings/LanguageTable.h"

#include <algorithm>
#include <array>
#include <set>

namespace tessivo {

// Built once, on the first call, and kept for the program's life, so the pointers that findOption
// returns stay valid. The parser, the check for repeated options and the help all read this one
// list. Only --quiet, --help and --version have short forms.
const std::vector<OptionInfo> &knownOptions()
{
    static const std::vector<OptionInfo> options = {
        {"--send", nullptr, "FILE|-",
         "Send the project FILE (- reads it from standard input) to the display, or with --text the "
         "message composed, and exit."},
        {"--quiet", "-q", nullptr, "With --send: print no progress, only errors."},
        {"--list", nullptr, nullptr, "List the displays plugged in and whether each answers, and exit."},
        {"--device", nullptr, "N|PATH",
         "With --send: the display numbered N by --list, or at the device node PATH."},
        {"--all", nullptr, nullptr, "With --send: every display that answers, one after the other."},
        {"--dump", nullptr, "FILE|-",
         "Print what the project FILE holds (rows, effects, characters); with --json as a message file."},
        {"--effects", nullptr, nullptr, "List the opening, middle and closing effects with their numbers, and exit."},
        {"--symbols", nullptr, nullptr, "List the symbols a text names as :NAME:, with their codes, and exit."},
        {"--json", nullptr, nullptr, "With --list, --dump, --effects or --symbols: print JSON."},
        {"--text", nullptr, "TEXT", "A row of a message to compose; again for each further row (twelve at most)."},
        {"--from", nullptr, "FILE|-", "Compose the message a message file (JSON) describes; - reads standard input."},
        {"--led", nullptr, "7|11|16", "With --text: the display's LED count (the settings' own otherwise)."},
        {"--font", nullptr, "FAMILY",
         "With --text: the glyphs from an installed font family (as fc-list names it) instead of the glyph files."},
        {"--open", nullptr, "EFFECT", "With --text: the opening effect of the rows after it, by number or name."},
        {"--middle", nullptr, "EFFECT",
         "With --text: the middle effect of the rows after it; the message then has middle effects."},
        {"--close", nullptr, "EFFECT", "With --text: the closing effect of the rows after it."},
        {"--no-scale", nullptr, nullptr, "With --text or --from: pictures are cut to the LEDs instead of scaled."},
        {"--strict", nullptr, nullptr,
         "With --text or --from: a character without a glyph is an error, not left out."},
        {"--save", nullptr, "FILE", "With --text or --from: save the message as a project FILE."},
        {"--animation", nullptr, "FILE.gif",
         "With --text or --from: save the fan playing the rows once as an animated GIF."},
        {"--color", nullptr, "red|green|blue|yellow", "With --animation: the LEDs' colour (the saved one otherwise)."},
        {"--preview", nullptr, nullptr,
         "With --text, --from or --dump: print each row as its LEDs light, in the terminal."},
        {"--ascii", nullptr, nullptr, "With --preview: '#' and '.' instead of block characters."},
        {"--help", "-h", nullptr, "Display this help and exit."},
        {"--version", "-v", nullptr, "Display version information and exit."},
    };
    return options;
}

namespace {

// A linear search that matches either the long or the short name and returns the entry for both,
// so "-q" and "--quiet" lead to the same record. The name must already have any "=value" cut off.
// It returns nullptr for Qt's options and for anything unknown.
const OptionInfo *findOption(const QString &name)
{
    for (const OptionInfo &option : knownOptions())
        if (name == QLatin1StringView(option.name) || (option.shortName && name == QLatin1StringView(option.shortName)))
            return &option;
    return nullptr;
}

/// QApplication's own options: those that take a value, then switches. The window
/// leaves them to Qt; the work without a window ignores them.
const std::set<QString> &qtOptionsWithValue()
{
    // The names are kept without dashes; the parser strips one or two dashes before it looks a
    // name up here, so "-style" and "--style" both match "style".
    static const std::set<QString> names = {
        "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
        "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display", "geometry", "name", "title",
        "visual", "ncols", "cmap", "fn", "font", "bg", "background", "fg", "foreground", "btn", "button", "im",
        "inputstyle"};
    return names;
}
const std::set<QString> &qtSwitches()
{
    static const std::set<QString> names = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    return names;
}

/// Whether an argument would be read as an option of ours: then it is never a value.
bool looksLikeOurOption(const QString &argument)
{
    // A lone "-" stands for standard input and is a value, as is anything that does not start with
    // a dash.
    if (!argument.startsWith(u'-') || argument == QStringLiteral("-"))
        return false;
    const qsizetype equals = argument.indexOf(u'=');
    // Only the "--name=value" form is cut at the "=", so "--send=a" is checked as "--send" and
    // counts as our option. A one-dash form such as "-q=1" is compared whole and is not found.
    const QString name = argument.startsWith(QStringLiteral("--")) && equals > 0 ? argument.left(equals) : argument;
    return findOption(name) != nullptr;
}

// Gathers the parse as it goes: the result, the arguments that are not options, and our options in
// canonical long form, used later to count them and to work out the mode.
struct Reader {
    CommandLine line;
    QStringList positional;
    std::vector<QString> given;  // our options in their order, without values
    bool failed = false;

    // Only the first failure is kept; later calls do nothing, so the error and status describe the
    // earliest problem found. The main loop stops as soon as failed is set.
    void fail(const QString &error, int status = cli::kUsage)
    {
        if (failed)
            return;
        failed = true;
        line.error = error;
        line.status = status;
    }
    // Counts canonical names, so "-q --quiet" counts as two uses of --quiet.
    int count(const char *name) const { return int(std::count(given.begin(), given.end(), QLatin1StringView(name))); }
    bool has(const char *name) const { return count(name) > 0; }
};

} // namespace

// arguments[0] is the program's name and is skipped by every loop.
CommandLine parseCommandLine(const QStringList &arguments)
{
    Reader r;
    CommandLine &line = r.line;

    // --help and --version answer wherever they stand (a value is never an option).
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QStringLiteral("--"); ++i) {
        // Help is looked for first and anywhere before "--", even where an option's value would
        // stand, so "--text -h" asks for help, and help wins over version. After "--" a "-h" is
        // just an argument.
        if (arguments[i] == QStringLiteral("--help") || arguments[i] == QStringLiteral("-h")) {
            line.mode = CommandLine::Mode::Help;
            return line;
        }
    }
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QStringLiteral("--"); ++i) {
        if (arguments[i] == QStringLiteral("--version") || arguments[i] == QStringLiteral("-v")) {
            line.mode = CommandLine::Mode::Version;
            return line;
        }
    }
    // A bare --send sends the message composed from texts; otherwise it names a project.
    const bool composing = std::any_of(arguments.begin() + std::min<qsizetype>(1, arguments.size()), arguments.end(),
                                       [](const QString &a) {
                                           return a == QStringLiteral("--text") || a.startsWith(QStringLiteral("--text=")) ||
                                                  a == QStringLiteral("--from") || a.startsWith(QStringLiteral("--from="));
                                       });

    // The current opening, middle and closing effects. Each --text copies them into its row, and
    // they stay set for every later row until an effect option changes one.
    RowEffects effects;
    // The first effect option seen since the last --text; each --text clears it.
    std::optional<QString> effectAfterLastText;  // an effect that no row follows
    bool onlyPositional = false;
    for (qsizetype i = 1; i < arguments.size() && !r.failed; ++i) {
        const QString &argument = arguments[i];
        // After "--", and for "-" or any argument without a leading dash, the argument is
        // positional.
        if (onlyPositional || argument == QStringLiteral("-") || !argument.startsWith(u'-')) {
            r.positional << argument;
            continue;
        }
        if (argument == QStringLiteral("--")) {
            onlyPositional = true;
            continue;
        }
        QString name = argument;
        std::optional<QString> value;
        // equals > 0 makes sure an "=" was found. Only a two-dash option can carry its value after
        // "=".
        if (const qsizetype equals = argument.indexOf(u'='); argument.startsWith(QStringLiteral("--")) && equals > 0) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
        }
        const OptionInfo *option = findOption(name);
        if (!option) {
            // Qt's window options, with one dash or two.
            const QString bare = QString(name).remove(0, name.startsWith(QStringLiteral("--")) ? 2 : 1);
            if (qtOptionsWithValue().count(bare)) {
                // A Qt option takes the next argument as its value unless it was given with "=";
                // the increment here plus the loop's own skips that value, so in "-style Fusion"
                // the word "Fusion" is passed over. Nothing after it is a missing value.
                if (!value && ++i >= arguments.size())
                    r.fail(QStringLiteral("Missing value after '%1'.").arg(name));
                continue;
            }
            // A Qt switch given with "=" is not matched here and is refused below as unknown.
            if (qtSwitches().count(bare) && !value)
                continue;
            r.fail(QStringLiteral("Unknown option '%1'.").arg(argument));
            break;
        }
        const QString canonical = QLatin1StringView(option->name);
        // While composing, --send is a switch: the composed message is sent.
        const bool takesValue = option->value && !(canonical == QStringLiteral("--send") && composing);
        if (!takesValue && value) {
            r.fail(QStringLiteral("%1 takes no value: '%2'.").arg(canonical, argument));
            break;
        }
        if (takesValue && !value) {
            if (i + 1 >= arguments.size()) {
                r.fail(QStringLiteral("Missing value after '%1'.").arg(name));
                break;
            }
            // The next argument is refused only if it is one of our options, so "--save --send"
            // fails rather than saving to a file named "--send". An unknown dash word such as "-x"
            // still becomes the value.
            if (looksLikeOurOption(arguments[i + 1])) {
                r.fail(QStringLiteral("%1 needs a value, not the option '%2' (for a value that looks like an "
                                      "option write %1=%2).")
                           .arg(name, arguments[i + 1]));
                break;
            }
            value = arguments[++i];
        }
        // The canonical name is stored only after the value checks pass, so short and long forms
        // count alike.
        r.given.push_back(canonical);

        if (canonical == QStringLiteral("--text")) {
            // Once the message holds kRows rows, the next --text fails with its own status,
            // kTooManyRows.
            if (line.message.rows.size() == size_t(MessageDocument::kRows)) {
                r.fail(QStringLiteral("a message holds at most 12 rows; the 13th --text is \"%1\"").arg(*value),
                       cli::kTooManyRows);
                break;
            }
            // The row takes a copy of the effects in force at this point.
            line.message.rows.push_back({*value, effects, true, std::nullopt});
            effectAfterLastText.reset();
        } else if (canonical == QStringLiteral("--open") || canonical == QStringLiteral("--middle") ||
                   canonical == QStringLiteral("--close")) {
            // The kind, 0, 1 or 2, picks which list effectByName searches.
            const int kind = canonical == QStringLiteral("--open") ? 0 : canonical == QStringLiteral("--middle") ? 1 : 2;
            const std::optional<int> found = effectByName(*value, kind);
            if (!found) {
                r.fail(QStringLiteral("%1 %2: no such effect (tessivo --effects lists them)").arg(canonical, *value),
                       cli::kBadEffect);
                break;
            }
            (kind == 0 ? effects.opening : kind == 1 ? effects.middle : effects.closing) = *found;
            // A single --middle anywhere turns on middle effects for the whole message.
            if (kind == 1)
                line.message.useMiddle = true;
            // Only the first effect option after the last row is kept. For "--text a --open 3
            // --close 2" the later error names "--open 3".
            if (!effectAfterLastText)
                effectAfterLastText = canonical + QLatin1Char(' ') + *value;
        } else if (canonical == QStringLiteral("--led")) {
            // Trimmed, so " 11" is accepted. Anything other than 7, 11 or 16 gives -1 and fails;
            // there is no break here, and the loop's condition stops on the failure.
            const QString led = value->trimmed();
            line.message.ledType = led == QStringLiteral("7") ? ledtype::k7 : led == QStringLiteral("11") ? ledtype::k11
                                   : led == QStringLiteral("16") ? ledtype::k16 : -1;
            if (line.message.ledType < 0)
                r.fail(QStringLiteral("--led %1: the displays have 7, 11 or 16 LEDs").arg(*value));
        } else if (canonical == QStringLiteral("--font")) {
            line.message.font = *value;
            // A family name made only of spaces is refused.
            if (line.message.font.trimmed().isEmpty())
                r.fail(QStringLiteral("--font needs a family name"));
        } else if (canonical == QStringLiteral("--color")) {
            // An empty optional, meaning no colour matched the name, is the failure.
            line.ledColor = ledColorByName(*value);
            if (!line.ledColor)
                r.fail(QStringLiteral("--color %1: the LEDs are red, green, blue or yellow").arg(*value));
        } else if (canonical == QStringLiteral("--save")) {
            line.saveTo = *value;
        } else if (canonical == QStringLiteral("--animation")) {
            line.animationTo = *value;
        } else if (canonical == QStringLiteral("--send")) {
            // The same option either sends the composed message or names the project to send,
            // depending on the earlier scan.
            if (composing)
                line.sendComposed = true;
            else
                line.project = *value;
        } else if (canonical == QStringLiteral("--dump")) {
            line.project = *value;
        } else if (canonical == QStringLiteral("--quiet")) {
            line.quiet = true;
        } else if (canonical == QStringLiteral("--json")) {
            line.json = true;
        } else if (canonical == QStringLiteral("--no-scale")) {
            line.message.scalePictures = false;
        } else if (canonical == QStringLiteral("--strict")) {
            line.strict = true;
        } else if (canonical == QStringLiteral("--from")) {
            line.from = *value;
        } else if (canonical == QStringLiteral("--preview")) {
            line.preview = true;
        } else if (canonical == QStringLiteral("--ascii")) {
            line.ascii = true;
        } else if (canonical == QStringLiteral("--device")) {
            line.device = *value;
        } else if (canonical == QStringLiteral("--all")) {
            line.allDevices = true;
        }
    }

    // Which work the line asks for: one at most.
    if (!r.failed) {
        // Each option that chooses a work; --text and --from both choose Compose. With no match
        // the mode stays Window.
        const std::vector<std::pair<const char *, CommandLine::Mode>> works = {
            {"--text", CommandLine::Mode::Compose},   {"--from", CommandLine::Mode::Compose},
            {"--send", CommandLine::Mode::Send},      {"--list", CommandLine::Mode::List},
            {"--dump", CommandLine::Mode::Dump},      {"--effects", CommandLine::Mode::Effects},
            {"--symbols", CommandLine::Mode::Symbols}};
        QStringList asked;
        for (const auto &[name, mode] : works) {
            // The --send switch that sends a composed message is an output, not a work of its own.
            if (r.has(name) && !(composing && QLatin1StringView(name) == QStringLiteral("--send"))) {
                asked << QLatin1StringView(name);
                line.mode = mode;
            }
        }
        // For example "--list --dump a" fails with "--list, --dump cannot be combined."
        if (asked.size() > 1)
            r.fail(QStringLiteral("%1 cannot be combined.").arg(asked.join(QStringLiteral(", "))));
    }
    // Options given once at most.
    for (const OptionInfo &option : knownOptions()) {
        const QString name = QLatin1StringView(option.name);
        // Only --text and the three effect options may repeat; "--led 7 --led 11" fails with
        // "--led is given 2 times".
        if (!r.failed && r.count(option.name) > 1 && name != QStringLiteral("--text") &&
            name != QStringLiteral("--open") && name != QStringLiteral("--middle") && name != QStringLiteral("--close"))
            r.fail(QStringLiteral("%1 is given %2 times; once is the most it means.").arg(name).arg(r.count(option.name)));
    }
    // Options that belong to a work only.
    const auto onlyWith = [&](const char *option, bool allowed, const QString &with) {
        // Judged after the loop, against the final mode, so the order of the options on the line
        // does not matter.
        if (!r.failed && r.has(option) && !allowed)
            r.fail(QStringLiteral("%1 goes with %2.").arg(QLatin1StringView(option), with));
    };
    // With no work option given, the mode is still Window, and every option that needs a work
    // fails below.
    const CommandLine::Mode mode = line.mode;
    // --led, --font and the effects are allowed with --text only: a message read with --from
    // brings its own.
    const bool compose = mode == CommandLine::Mode::Compose;
    // The message file says its LED type, font and effects itself.
    for (const char *option : {"--led", "--font", "--open", "--middle", "--close"})
        onlyWith(option, compose && line.from.isEmpty(), QStringLiteral("--text (a message file says its own)"));
    for (const char *option : {"--no-scale", "--strict", "--save", "--animation"})
        onlyWith(option, compose, QStringLiteral("--text or --from"));
    // --color is allowed only when an animation is being saved.
    onlyWith("--color", !line.animationTo.isEmpty(), QStringLiteral("--animation"));
    // --json is refused together with --preview, even with --dump.
    onlyWith("--json",
             (mode == CommandLine::Mode::List || mode == CommandLine::Mode::Dump || mode == CommandLine::Mode::Effects ||
              mode == CommandLine::Mode::Symbols) && !line.preview,
             QStringLiteral("--list, --dump, --effects or --symbols"));
    // Sending covers both a project sent with --send and a composed message sent with the --send
    // switch.
    const bool sends = mode == CommandLine::Mode::Send || line.sendComposed;
    onlyWith("--quiet", sends, QStringLiteral("--send"));
    // --device is refused together with --all.
    onlyWith("--device", sends && !line.allDevices, QStringLiteral("--send (and not --all)"));
    onlyWith("--all", sends, QStringLiteral("--send"));
    // The preview draws rows, so it needs a composed message or a dumped project.
    onlyWith("--preview", compose || mode == CommandLine::Mode::Dump, QStringLiteral("--text, --from or --dump"));
    onlyWith("--ascii", line.preview, QStringLiteral("--preview"));
    if (!r.failed && r.has("--text") && r.has("--from"))
        r.fail(QStringLiteral("--text and --from cannot be combined: a message comes from one or the other."));
    // An effect with no --text after it would affect no row.
    if (!r.failed && effectAfterLastText)
        r.fail(QStringLiteral("%1 after the last --text applies to no row.").arg(*effectAfterLastText));
    if (!r.failed && compose) {
        // A composed message needs exactly one destination, or none when it is only previewed.
        // "--text hi --preview" passes, while "--text hi --save a --send" fails.
        const int outputs = int(line.sendComposed) + int(r.has("--save")) + int(r.has("--animation"));
        if (outputs > 1 || (outputs == 0 && !line.preview))
            r.fail(QStringLiteral("A message composed with --text or --from goes to --send, --save FILE or --animation "
                                  "FILE.gif (one of them), and may be shown with --preview."));
    }
    // Plain arguments are allowed only in the window, and then just one project; "tessivo a b"
    // fails and names "b".
    if (!r.failed && !r.positional.isEmpty()) {
        if (mode != CommandLine::Mode::Window)
            r.fail(QStringLiteral("Unexpected argument: '%1'.").arg(r.positional.first()));
        else if (r.positional.size() > 1)
            r.fail(QStringLiteral("Only one project can be opened; '%1' is a second.").arg(r.positional[1]));
        else
            line.project = r.positional.first();
    }
    // On failure every partly filled field is thrown away, so the caller sees only the Error mode,
    // the error text and its status, such as kBadEffect.
    if (r.failed) {
        const QString error = line.error;
        const int status = line.status;
        line = CommandLine{};
        line.mode = CommandLine::Mode::Error;
        line.error = error;
        line.status = status;
    }
    return line;
}

// If QT_QPA_PLATFORM names a platform other than xcb or wayland (offscreen, for example), no
// display server is needed and the result is empty. If it is unset, xcb or wayland, either DISPLAY
// or WAYLAND_DISPLAY is enough.
QString windowSystemProblem()
{
    // The platform Qt would pick: a platform given to it means the user chose one.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QStringLiteral("xcb")) && !platform.startsWith(QStringLiteral("wayland")))
        return {};
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return QStringLiteral("tessivo: no display server; use --send or --list, or set DISPLAY");
}

// True for every mode except Window, including Help, Version and Error.
bool runsWithoutWindow(const CommandLine &line)
{
    return line.mode != CommandLine::Mode::Window;
}

bool needsFonts(const CommandLine &line)
{
    // Composing types glyphs and reads pictures; a dump as a message file retypes each
    // row's text to see whether it gives the row's LEDs.
    return line.mode == CommandLine::Mode::Compose || (line.mode == CommandLine::Mode::Dump && line.json);
}

} // namespace tessivo
