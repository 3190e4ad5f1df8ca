// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: every option of the table in both spellings, help and version whatever else is
// given, and the program's answers to them.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "app/CommandLine.h"

namespace {

// A value each kind of option takes.
std::string sampleValue(const std::string& kind)
{
    if (kind.find('|') != std::string::npos) return kind.substr(0, kind.find('|'));  // a choice: its first word
    // The keys are the value names used in the option table. Each sample must be valid and must
    // differ from the option's default, because the test below expects it to change the parse.
    static const std::map<std::string, std::string> samples = {
        {"DIR", "/tmp/device"}, {"FILE", "script.txt"}, {"N", "3"}, {"MS", "5000"}, {"A-B", "1-3"}, {"J", "2"},
        {"WxH", "1920x1080"}};
    auto found = samples.find(kind);
    // A kind without a sample gets "1".
    return found != samples.end() ? found->second : "1";
}

// What a parse gave, as text, so that two parses can be compared whole.
std::string summary(const CommandLine& line)
{
    // A field left out here would go unnoticed in the comparisons. The bars keep neighbouring
    // values apart, and "-" marks a panel that was not given, which differs from any number.
    return std::to_string(line.help) + std::to_string(line.version) + std::to_string(line.headless) +
           std::to_string(line.reinstall) + std::to_string(line.printLayout) + std::to_string(line.skinGiven) +
           std::to_string(static_cast<int>(line.skin)) + "|" + line.script + "|" + line.root + "|" +
           std::to_string(line.clockStart) + "|" + std::to_string(line.scale) + "|" +
           std::to_string(line.printDeal) + "|" + (line.panel ? std::to_string(*line.panel) : "-") + "|" +
           std::to_string(line.solve) + "|" + line.solveBoard + "|" + std::to_string(line.rangeFirst) + "-" +
           std::to_string(line.rangeLast) + "|" + std::to_string(line.jobs) + "|" + std::to_string(line.screenWidth) + "x" +
           std::to_string(line.screenHeight);
}

// Parses with --help added, so that no combination of options is refused.
std::string parsed(std::vector<std::string> arguments, std::string* error)
{
    arguments.push_back("--help");
    CommandLine line;
    // A summary starts with a digit, so this word cannot be mistaken for one.
    if (!parseCommandLine(arguments, &line, error)) return "refused";
    return summary(line);
}

TEST(CommandLine, EveryOptionTakesItsValueAfterASpaceOrAnEqualsSign)
{
    for (const OptionSpec& option : commandLineOptions()) {
        std::string name = option.name;
        std::string error;
        // An option without a value kind is a plain switch: it is accepted alone and refused with
        // "=1".
        if (option.value == nullptr) {
            EXPECT_NE(parsed({name}, &error), "refused") << name << ": " << error;
            EXPECT_EQ(parsed({name + "=1"}, &error), "refused") << name;
            EXPECT_EQ(error, name + " takes no value");
            continue;
        }
        std::string value = sampleValue(option.value);
        std::string spaced = parsed({name, value}, &error);
        ASSERT_NE(spaced, "refused") << name << ": " << error;
        EXPECT_EQ(parsed({name + "=" + value}, &error), spaced) << name << ": " << error;
        // Compared with a parse of --help alone. This catches an option that is accepted but never
        // stored, which the comparison of the two spellings would miss.
        EXPECT_NE(spaced, parsed({}, &error)) << name << " changed nothing";
        // Nothing after the equals sign counts as a bad value, not as a missing one, so only the
        // option's name is looked for in the message.
        EXPECT_EQ(parsed({name + "="}, &error), "refused") << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
        CommandLine line;
        // Called directly because parsed() appends --help, and then the option would no longer be
        // the last word on the line.
        EXPECT_FALSE(parseCommandLine({name}, &line, &error)) << name;
        EXPECT_EQ(error, name + " needs a value");
    }
}

TEST(CommandLine, HelpAndVersionAreAnsweredWhateverElseIsGiven)
{
    // Without --help, -h or --version these lines would break the rules on which options go
    // together, such as --headless needing a script.
    const std::vector<std::vector<std::string>> lines = {
        {"--headless", "--help"}, {"--script", "x", "-h"}, {"--reinstall", "--headless", "--version"}};
    for (const auto& arguments : lines) {
        CommandLine line;
        std::string error;
        EXPECT_TRUE(parseCommandLine(arguments, &line, &error)) << arguments[0] << ": " << error;
        EXPECT_TRUE(line.help || line.version);
    }
}

TEST(CommandLine, MismatchedOptionsAreNamed)
{
    // The cases cover options that need or exclude each other, values out of range or badly
    // formed, and an unknown name. The messages are compared whole, so a change of wording has to
    // be made here too.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--script", "x"}, "--script needs --headless"},
        {{"--reinstall", "--print-deal", "3"}, "--reinstall takes only --root"},
        {{"--scale", "9"}, "bad value '9' for --scale (expected 1 to 8)"},
        {{"--screen", "1920"}, "bad value '1920' for --screen (expected WxH, as 1920x1080)"},
        {{"--screen", "0x1080"}, "bad value '0x1080' for --screen (expected WxH, as 1920x1080)"},
        {{"--skin", "sideways"}, "bad value 'sideways' for --skin (expected phone, landscape or none)"},
        {{"--rot=x"}, "unknown option '--rot=x' (see --help)"},
    };
    for (const auto& [arguments, message] : cases) {
        CommandLine line;
        std::string error;
        EXPECT_FALSE(parseCommandLine(arguments, &line, &error)) << message;
        EXPECT_EQ(error, message);
    }
}

// The text with every run of blanks and line breaks as one space.
std::string joined(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // Only spaces and line breaks count as blanks. A blank is added only after a character
        // that is not one, so leading blanks vanish and a trailing run stays as one space: "  a\n
        // b " becomes "a b ".
        bool blank = c == ' ' || c == '\n';
        if (!blank) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    return out;
}

TEST(CommandLine, HelpListsEveryOptionOfTheTableInLinesThatFit)
{
    std::string help = usageText();
    for (const OptionSpec& option : commandLineOptions()) {
        // The line break and the two spaces tie the name to the start of a line, so a mention
        // inside another option's description does not count.
        std::string left = std::string("\n  ") + option.name;
        EXPECT_NE(help.find(left), std::string::npos) << option.name;
        // The help text may be wrapped and indented, so both sides are compared with their blanks
        // joined.
        EXPECT_NE(joined(help).find(joined(option.help)), std::string::npos) << option.help;
    }
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
}

TEST(CommandLine, TheProgramAnswersBothSpellingsAlike)
{
    using testing_support::runWithErrors;
    // --headless without a script is an error on its own, but the request for help goes first and
    // the program ends with status 0.
    testing_support::CommandResult help = runWithErrors({FREECELL_BINARY, "--headless", "--help"});
    EXPECT_EQ(help.output, usageText());
    EXPECT_EQ(help.status, 0);
    testing_support::CommandResult spaced = runWithErrors({FREECELL_BINARY, "--print-deal", "617"});
    EXPECT_EQ(spaced.status, 0);
    // Inside this test the name stands for the result and hides the function joined() above.
    testing_support::CommandResult joined = runWithErrors({FREECELL_BINARY, "--print-deal=617"});
    EXPECT_EQ(joined.output, spaced.output);
    EXPECT_EQ(joined.status, 0);
    // An empty value must be refused rather than read as game 0. The complaint is part of the
    // captured output, and the status for a bad command line is 2.
    testing_support::CommandResult empty = runWithErrors({FREECELL_BINARY, "--print-deal="});
    EXPECT_EQ(empty.output, "freecell: bad value '' for --print-deal (expected 0 to 999999)\n");
    EXPECT_EQ(empty.status, 2);
}

}  // namespace
