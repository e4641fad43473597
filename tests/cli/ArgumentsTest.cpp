// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line read once and strictly: what each line asks for, and every way a
// line is refused, each with its status and a message that names the argument.

#include "cli/Arguments.h"
#include "rows/LedType.h"

#include <gtest/gtest.h>

namespace tessivo::test {
namespace {

// The program name is put first, as it comes in the argument list, so the tested arguments begin
// at index 1.
CommandLine parse(std::initializer_list<const char *> list)
{
    QStringList arguments{QStringLiteral("tessivo")};
    for (const char *a : list)
        arguments << QString::fromUtf8(a);
    return parseCommandLine(arguments);
}

TEST(Arguments, TellTheWorksApart)
{
    EXPECT_EQ(parse({}).mode, CommandLine::Mode::Window);
    const CommandLine open = parse({"message.LDAT"});
    EXPECT_EQ(open.mode, CommandLine::Mode::Window);
    EXPECT_EQ(open.project, "message.LDAT");
    // After "--" even an argument that looks like an option is taken as the project.
    EXPECT_EQ(parse({"--", "--odd.LDAT"}).project, "--odd.LDAT");
    const CommandLine send = parse({"--send", "message.LDAT", "-q"});
    EXPECT_EQ(send.mode, CommandLine::Mode::Send);
    EXPECT_EQ(send.project, "message.LDAT");
    EXPECT_TRUE(send.quiet);
    EXPECT_EQ(parse({"--send=a b.LDAT"}).project, "a b.LDAT");
    EXPECT_EQ(parse({"--send", "-"}).project, "-");
    EXPECT_EQ(parse({"--list", "--json"}).mode, CommandLine::Mode::List);
    EXPECT_EQ(parse({"--dump", "-"}).mode, CommandLine::Mode::Dump);
    EXPECT_EQ(parse({"--effects"}).mode, CommandLine::Mode::Effects);
    EXPECT_TRUE(parse({"--effects", "--json"}).json);
    // Qt's own window options are Qt's, with the work or without.
    EXPECT_EQ(parse({"-platform", "offscreen", "-style", "fusion", "-reverse", "m.LDAT"}).project, "m.LDAT");
    EXPECT_EQ(parse({"-platform", "offscreen", "--send", "m.LDAT"}).mode, CommandLine::Mode::Send);
    // --help and --version answer wherever they stand, whatever else is wrong.
    for (const auto &line : {parse({"-h"}), parse({"--text", "Hi", "--help"}), parse({"--bogus", "--help"}),
                             parse({"--send", "x", "--list", "-h"})})
        EXPECT_EQ(line.mode, CommandLine::Mode::Help);
    EXPECT_EQ(parse({"--text", "Hi", "--version"}).mode, CommandLine::Mode::Version);
    // A value joined with '=' is text even when it reads --help, so help is not chosen.
    EXPECT_EQ(parse({"--text=--help", "--save", "x"}).message.rows.at(0).text, "--help");
}

TEST(Arguments, AComposedMessageWithItsEffectsForTheRowsAfterThem)
{
    // An effect given before a --text holds for that row and the ones after it: --open 2 reaches
    // rows 2 to 4, "From up to down" gives close 3 from row 3 on, and --middle 1 reaches row 4
    // only.
    const CommandLine line = parse({"--text", "one", "--open", "2", "--text", "two", "--close=From up to down", "--text",
                                    "three", "--led", "11", "--middle", "1", "--text", "four", "--font", "DejaVu Sans",
                                    "--no-scale", "--strict", "--animation", "fan.gif", "--color", "Yellow"});
    ASSERT_EQ(line.mode, CommandLine::Mode::Compose) << line.error.toStdString();
    ASSERT_EQ(line.message.rows.size(), 4u);
    EXPECT_EQ(line.message.rows[0].effects, (RowEffects{0, 0, 0}));
    EXPECT_EQ(line.message.rows[1].effects, (RowEffects{2, 0, 0}));
    EXPECT_EQ(line.message.rows[2].effects, (RowEffects{2, 0, 3}));
    EXPECT_EQ(line.message.rows[3].effects, (RowEffects{2, 1, 3}));
    EXPECT_EQ(line.message.ledType, ledtype::k11);
    EXPECT_TRUE(line.message.useMiddle);
    EXPECT_EQ(line.message.font, "DejaVu Sans");
    EXPECT_FALSE(line.message.scalePictures);
    EXPECT_TRUE(line.strict);
    EXPECT_EQ(line.animationTo, "fan.gif");
    // Yellow is red plus green in the 0x00BBGGRR layout.
    EXPECT_EQ(line.ledColor, 0x0000FFFFu);
    // A value that looks like an option is the user's when joined with '='.
    const CommandLine odd = parse({"--text", "a", "--save=--send"});
    ASSERT_EQ(odd.mode, CommandLine::Mode::Compose) << odd.error.toStdString();
    EXPECT_EQ(odd.saveTo, "--send");
    const CommandLine sent = parse({"--text", "a", "-q", "--send"});
    EXPECT_TRUE(sent.sendComposed);
    EXPECT_TRUE(sent.quiet);
    // A separate value starting with "--" that is no known option is taken as the text.
    EXPECT_EQ(parse({"--text", "--> x", "--send"}).message.rows.at(0).text, "--> x");
}

TEST(Arguments, EveryRefusalHasItsStatusAndNamesWhatIsWrong)
{
    // Each case lists the arguments, the status expected and a part of the message that must
    // appear.
    struct Case {
        std::initializer_list<const char *> arguments;
        int status;
        const char *says;
    };
    const Case cases[] = {
        {{"--send"}, cli::kUsage, "Missing value after '--send'"},
        {{"--text", "Hi", "--save", "--send"}, cli::kUsage, "--save needs a value, not the option '--send'"},
        {{"--led", "--send"}, cli::kUsage, "--led needs a value, not the option '--send'"},
        {{"--font", "--text", "Hi"}, cli::kUsage, "--font needs a value, not the option '--text'"},
        {{"--text", "Hi", "--open", "6", "--save", "x"}, cli::kUsage, "--open 6 after the last --text applies to no row"},
        {{"--text", "a", "--close", "sideways", "--text", "b", "--save", "x"}, cli::kBadEffect, "--close sideways: no such effect"},
        {{"--middle", "4", "--text", "a", "--send"}, cli::kBadEffect, "--middle 4"},
        {{"a.LDAT", "b.LDAT"}, cli::kUsage, "'b.LDAT' is a second"},
        {{"--send", "a", "--list"}, cli::kUsage, "--send, --list cannot be combined"},
        {{"--dump", "a", "--text", "b", "--send"}, cli::kUsage, "--text, --dump cannot be combined"},
        {{"--json"}, cli::kUsage, "--json goes with --list, --dump, --effects or --symbols"},
        {{"--quiet"}, cli::kUsage, "--quiet goes with --send"},
        {{"--text", "a"}, cli::kUsage, "(one of them)"},
        {{"--text", "a", "--send", "--save", "x"}, cli::kUsage, "(one of them)"},
        {{"--text", "a", "--bogus", "--send"}, cli::kUsage, "Unknown option '--bogus'"},
        {{"--text", "a", "--send=now"}, cli::kUsage, "--send takes no value: '--send=now'"},
        {{"--text", "a", "--send", "stray"}, cli::kUsage, "Unexpected argument: 'stray'"},
        {{"--send", "a", "b"}, cli::kUsage, "Unexpected argument: 'b'"},
        {{"--led", "9", "--text", "a", "--send"}, cli::kUsage, "--led 9: the displays have 7, 11 or 16 LEDs"},
        {{"--color", "pink", "--text", "a", "--animation", "x.gif"}, cli::kUsage, "--color pink"},
        {{"--color", "red", "--text", "a", "--save", "x"}, cli::kUsage, "--color goes with --animation"},
        {{"--text", "a", "--led", "7", "--led", "11", "--send"}, cli::kUsage, "--led is given 2 times"},
        {{"--led", "7", "--send", "x.LDAT"}, cli::kUsage, "--led goes with --text"},
        {{"--strict", "m.LDAT"}, cli::kUsage, "--strict goes with --text"},
        {{"--text"}, cli::kUsage, "Missing value after '--text'"},
        {{"-x"}, cli::kUsage, "Unknown option '-x'"},
        {{"-platform"}, cli::kUsage, "Missing value after '-platform'"},
    };
    for (const Case &c : cases) {
        const CommandLine line = parse(c.arguments);
        QStringList shown;
        for (const char *a : c.arguments)
            shown << a;
        EXPECT_EQ(line.mode, CommandLine::Mode::Error) << shown.join(' ').toStdString();
        EXPECT_EQ(line.status, c.status) << shown.join(' ').toStdString();
        // Only a substring is required, so the rest of each message may change without breaking
        // these cases.
        EXPECT_TRUE(line.error.contains(QString::fromUtf8(c.says)))
            << shown.join(' ').toStdString() << ": " << line.error.toStdString();
    }
    QStringList many{QStringLiteral("tessivo")};
    // Thirteen rows are one more than the parser accepts; counting from 0, the 13th text is "12".
    for (int k = 0; k < 13; ++k)
        many << QStringLiteral("--text") << QString::number(k);
    many << QStringLiteral("--send");
    const CommandLine line = parseCommandLine(many);
    EXPECT_EQ(line.status, cli::kTooManyRows);
    EXPECT_TRUE(line.error.contains("the 13th --text is \"12\"")) << line.error.toStdString();
}

TEST(Arguments, EffectsAndColoursByNameOrNumber)
{
    // Names ignore case, and hyphens, underscores or spaces between words; numbers may carry
    // spaces, and their range depends on the list, 0 to 6 where seven names exist and 0 to 3 where
    // four exist.
    EXPECT_EQ(effectByName("all-display", 0), 6);
    EXPECT_EQ(effectByName("ALL_DISPLAY", 0), 6);
    EXPECT_EQ(effectByName("From right to left", 2), 0);
    EXPECT_EQ(effectByName(" 6 ", 2), 6);
    EXPECT_EQ(effectByName("7", 2), std::nullopt);
    EXPECT_EQ(effectByName("-1", 0), std::nullopt);
    EXPECT_EQ(effectByName("3", 1), 3);
    EXPECT_EQ(effectByName("4", 1), std::nullopt);
    EXPECT_EQ(effectByName("", 1), std::nullopt);
    EXPECT_EQ(effectNames(0).size(), 7);
    EXPECT_EQ(effectNames(1).size(), 4);
    // Colours come in the 0x00BBGGRR layout, so red fills the lowest byte; white is not offered.
    EXPECT_EQ(ledColorByName("RED"), 0x000000FFu);
    EXPECT_EQ(ledColorByName("blue"), 0x00FF0000u);
    EXPECT_EQ(ledColorByName("white"), std::nullopt);
}

} // namespace
} // namespace tessivo::test
