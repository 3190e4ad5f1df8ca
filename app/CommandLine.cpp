// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's options table, its parser and the --help text made from the table.
#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

// The value as a whole number from low to high, written in decimal digits alone (no sign: every
// number an option takes is 0 or more), or the reason it is not one.
std::string readNumber(const char* option, const std::string& text, long long low, long long high, long long* value)
{
    char* end = nullptr;
    errno = 0;
    // Checked before strtoll, which by itself would take leading spaces and a sign. Empty text
    // fails here too.
    bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    long long number = digits ? std::strtoll(text.c_str(), &end, 10) : -1;
    // When digits is false, end is still null, and the order of the tests keeps it from being
    // read. errno catches a number too long for a long long, which strtoll would otherwise return
    // as the largest one. The value is written only after every test has passed.
    if (!digits || *end != '\0' || errno != 0 || number < low || number > high) {
        return "bad value '" + text + "' for " + option + " (expected " + std::to_string(low) + " to " +
               std::to_string(high) + ")";
    }
    *value = number;
    return {};
}

// A-B, two deal numbers with A no greater than B.
std::string readRange(const char* option, const std::string& text, CommandLine* line)
{
    // Split at the first dash. "5-10-20" leaves "10-20" as the second number and "-5" leaves an
    // empty first one; readNumber refuses both, as it takes digits alone.
    size_t dash = text.find('-');
    if (dash == std::string::npos) return "bad value '" + text + "' for " + option + " (expected A-B, as 1-1000)";
    // The first number is stored before the second is read, so a bad range can leave the line half
    // filled; parseCommandLine then answers false and the line is not to be used.
    std::string reason = readNumber(option, text.substr(0, dash), 0, 999999, &line->rangeFirst);
    if (reason.empty()) reason = readNumber(option, text.substr(dash + 1), 0, 999999, &line->rangeLast);
    if (reason.empty() && line->rangeFirst > line->rangeLast) {
        reason = "bad value '" + text + "' for " + option + " (the first deal comes after the last)";
    }
    return reason;
}

// WxH: a screen's width and height in pixels.
std::string readScreen(const char* option, const std::string& text, CommandLine* line)
{
    const size_t x = text.find('x');
    const std::string expected = "bad value '" + text + "' for " + option + " (expected WxH, as 1920x1080)";
    if (x == std::string::npos) return expected;
    long long width = 0, height = 0;
    // readNumber's own reason is dropped in favour of the one that shows the whole WxH form.
    // "1920x1080x2" fails here, because its second part is "1080x2".
    if (!readNumber(option, text.substr(0, x), 1, 100000, &width).empty() ||
        !readNumber(option, text.substr(x + 1), 1, 100000, &height).empty()) {
        return expected;
    }
    // Set only when both numbers are good, so the two fields are either both 0, not given, or both
    // at least 1.
    line->screenWidth = static_cast<int>(width);
    line->screenHeight = static_cast<int>(height);
    return {};
}

// Empty text is refused because checkCombination reads an empty script or solveBoard as an option
// that was not given; "--script=" would otherwise pass unnoticed.
std::string takeText(const char* option, const std::string& text, std::string* field)
{
    if (text.empty()) return std::string("bad value '' for ") + option;
    *field = text;
    return {};
}

// The parser, findOption and usageText all read this table, so a new option needs an entry here
// and a field in CommandLine. The lambdas capture nothing, as apply is a plain function pointer;
// that is why each one names its option again for the error text.
const std::vector<OptionSpec> kOptions = {
    {"--root", nullptr, "DIR", "the device folder (default: $XDG_DATA_HOME/tolvane-freecell/device)",
     [](CommandLine& line, const std::string& value) { return takeText("--root", value, &line.root); }},
    {"--scale", nullptr, "N", "window scale 1 to 8 (default: the largest that fits; headless: 1)",
     [](CommandLine& line, const std::string& value) {
         // readNumber writes a long long while the field is an int, so the number passes through a
         // local. The range 1 to 8 leaves 0 free to mean that no scale was given.
         long long scale = 0;
         std::string reason = readNumber("--scale", value, 1, 8, &scale);
         line.scale = static_cast<int>(scale);
         return reason;
     }},
    {"--skin", nullptr, "phone|landscape|none",
     "the drawn phone around the display, the phone held sideways with its keys beside the display, or the "
     "bare display (default: the one that shows the display largest on the screen, a drawn phone unless its "
     "keys would be smaller than scale 2; headless: phone)",
     [](CommandLine& line, const std::string& value) {
         if (!window::parseSkin(value, &line.skin)) {
             return "bad value '" + value + "' for --skin (expected phone, landscape or none)";
         }
         // Phone is also the field's default, so the skin alone could not tell "--skin phone" from
         // no option at all.
         line.skinGiven = true;
         return std::string();
     }},
    {"--panel", nullptr, "on|off",
     "the solver's side panel beside the display, folded into a strip where room is short (default: on where "
     "the screen has room for it; headless: off)",
     [](CommandLine& line, const std::string& value) {
         if (value != "on" && value != "off") return "bad value '" + value + "' for --panel (expected on or off)";
         // Either word fills the optional, so "off" stays distinct from an option not given, where
         // the default depends on the screen.
         line.panel = value == "on";
         return std::string();
     }},
    {"--screen", nullptr, "WxH",
     "lay the window out as for a screen of W x H pixels (with --print-layout, or headless: the window "
     "picture the desktop would show there)",
     [](CommandLine& line, const std::string& value) { return readScreen("--screen", value, &line); }},
    {"--print-layout", nullptr, nullptr,
     "print the window picture's layout at --scale, --skin and --panel (or as chosen for --screen) as JSON and exit",
     [](CommandLine& line, const std::string&) {
         line.printLayout = true;
         return std::string();
     }},
    {"--headless", nullptr, nullptr, "run without a window, on a virtual clock, driven by a script",
     [](CommandLine& line, const std::string&) {
         line.headless = true;
         return std::string();
     }},
    {"--script", nullptr, "FILE", "the script of a headless run (- reads standard input)",
     [](CommandLine& line, const std::string& value) { return takeText("--script", value, &line.script); }},
    {"--clock-start", nullptr, "MS", "the virtual clock's first tick count (default 100000)",
     [](CommandLine& line, const std::string& value) {
         return readNumber("--clock-start", value, 0, 0xFFFFFFFFLL, &line.clockStart);
     }},
    {"--print-deal", nullptr, "N", "print the deal of game number N (0 to 999999) and exit",
     [](CommandLine& line, const std::string& value) {
         // Deal 0 is a real deal, so the field starts at -1 and checkCombination tests for 0 or
         // more.
         return readNumber("--print-deal", value, 0, 999999, &line.printDeal);
     }},
    {"--solve", nullptr, "N",
     "print a winning line of deal N, one move a line (3a, a5, 4h, 18); exit 0 winnable, 1 not winnable, 3 unknown",
     [](CommandLine& line, const std::string& value) { return readNumber("--solve", value, 0, 999999, &line.solve); }},
    {"--solve-board", nullptr, "FILE",
     "the same for a board file (Foundations: / Freecells: / : cards; at most 64 KB; - reads standard input)",
     [](CommandLine& line, const std::string& value) { return takeText("--solve-board", value, &line.solveBoard); }},
    {"--solve-range", nullptr, "A-B", "solve deals A to B: one line a deal, N verdict moves milliseconds",
     [](CommandLine& line, const std::string& value) { return readRange("--solve-range", value, &line); }},
    {"--jobs", nullptr, "J", "threads for --solve-range (default: all cores)",
     [](CommandLine& line, const std::string& value) { return readNumber("--jobs", value, 1, 1024, &line.jobs); }},
    {"--reinstall", nullptr, nullptr,
     "put back the device's program files and installer key, keeping settings and records, and exit",
     [](CommandLine& line, const std::string&) {
         line.reinstall = true;
         return std::string();
     }},
    {"--version", nullptr, nullptr, "print the version and exit",
     [](CommandLine& line, const std::string&) {
         line.version = true;
         return std::string();
     }},
    {"--help", "-h", nullptr, "print this help and exit",
     [](CommandLine& line, const std::string&) {
         line.help = true;
         return std::string();
     }},
};

constexpr size_t kHelpWidth = 100;

// Names must match in full; a shortened "--head" is not found. The pointer leads into the constant
// table and stays valid while the program runs.
const OptionSpec* findOption(const std::string& name)
{
    for (const OptionSpec& option : kOptions) {
        // The null test comes first because comparing a std::string with a null pointer is
        // undefined.
        if (name == option.name || (option.alias != nullptr && name == option.alias)) return &option;
    }
    return nullptr;
}

// Options that only make sense together; help and version are answered whatever else is given.
std::string checkCombination(const CommandLine& line)
{
    // This runs after all arguments have been read, so "--help --script x" passes, while "--help
    // --scale 9" has already failed on its value.
    if (line.help || line.version) return {};
    // This and the next test make the two options a pair: a script runs only headless, and a
    // headless run has nothing else to drive it.
    if (!line.script.empty() && !line.headless) return "--script needs --headless";
    if (line.headless && line.script.empty()) return "--headless needs --script FILE";
    if (line.reinstall && (line.headless || line.printDeal >= 0)) return "--reinstall takes only --root";
    // The option takes no number below 1, so a value above 0 means it was given; a range that was
    // given has a first deal of 0 or more.
    if (line.jobs > 0 && line.rangeFirst < 0) return "--jobs needs --solve-range";
    // Each of the solver's commands is the program's one task.
    int solverCommands = (line.solve >= 0 ? 1 : 0) + (!line.solveBoard.empty() ? 1 : 0) + (line.rangeFirst >= 0 ? 1 : 0);
    bool otherTask = line.headless || line.printDeal >= 0 || line.printLayout || line.reinstall;
    // "--solve 5 --solve-range 1-3" counts 2 and is refused; "--solve 5 --print-layout" counts 1
    // but has another task beside it. An option given twice counts once, since the count looks at
    // the fields.
    if (solverCommands > 1 || (solverCommands == 1 && otherTask)) {
        return "--solve, --solve-board and --solve-range each go alone (with --jobs for a range)";
    }
    return {};
}

// Gives "--help, -h" or "--root DIR". usageText calls it once to measure and once to print, so
// both see the same text.
std::string leftColumn(const OptionSpec& option)
{
    std::string text = option.name;
    if (option.alias != nullptr) text += std::string(", ") + option.alias;
    if (option.value != nullptr) text += std::string(" ") + option.value;
    return text;
}

// The help's words in lines of at most kHelpWidth columns, the later ones indented by the margin.
std::string wrapped(const std::string& help, size_t margin)
{
    // Words are added to the line until the next would pass the width. The first line gets no
    // margin, because usageText has already written the option's name in front of it.
    std::string text, line;
    size_t start = 0;
    while (start < help.size()) {
        size_t end = help.find(' ', start);
        if (end == std::string::npos) end = help.size();
        std::string word = help.substr(start, end - start);
        // The 1 is the space before the word. With a margin of 40 and 55 characters in the line, a
        // word of 4 ends at 100 and stays, one of 5 starts a new line. An empty line takes a word
        // of any length, so a long word is never split and no blank line appears.
        if (!line.empty() && margin + line.size() + 1 + word.size() > kHelpWidth) {
            text += line + "\n" + std::string(margin, ' ');
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return text + line + "\n";
}

}  // namespace

const std::vector<OptionSpec>& commandLineOptions() { return kOptions; }

bool parseCommandLine(const std::vector<std::string>& arguments, CommandLine* line, std::string* error)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::string value;
        bool valueGiven = false;
        // The first equals sign divides name and value, so "--root=a=b" gives the value "a=b".
        size_t equals = name.find('=');
        // Only long names can carry a value this way; "-h=x" is looked up whole and is unknown.
        if (name.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            valueGiven = true;
        }
        const OptionSpec* option = findOption(name);
        if (option == nullptr) {
            *error = "unknown option '" + arguments[i] + "' (see --help)";
            return false;
        }
        // Tested by valueGiven and not by the text, so that "--help=" is refused as well.
        if (option->value == nullptr && valueGiven) {
            *error = name + " takes no value";
            return false;
        }
        if (option->value != nullptr && !valueGiven) {
            if (i + 1 >= arguments.size()) {
                *error = name + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, which lets "-" stand for standard
            // input. Advancing i keeps the loop from reading it as an option.
            value = arguments[++i];
        }
        // Options apply in the order given, so the last of a repeated one wins. Those before a
        // failing one have already changed the line.
        std::string reason = option->apply(*line, value);
        if (!reason.empty()) {
            *error = reason;
            return false;
        }
    }
    *error = checkCombination(*line);
    // The combination's reason doubles as the result: on success the error text is emptied,
    // whatever it held before.
    return error->empty();
}

std::string usageText()
{
    std::string text =
        "Usage: freecell [options]\n"
        "FreeCell solitaire for a 176 x 220 keypad phone, on the desktop or scripted.\n"
        "\n";
    size_t width = 0;
    // The widest left column must be known before the first line is written, hence two passes over
    // the table.
    for (const OptionSpec& option : kOptions) width = std::max(width, leftColumn(option).size());
    for (const OptionSpec& option : kOptions) {
        std::string left = leftColumn(option);
        // The name is padded to width + 3 after two spaces, so the help begins at column width +
        // 5, the margin given to wrapped. No name is longer than width, so the subtraction cannot
        // go below 3.
        text += "  " + left + std::string(width + 3 - left.size(), ' ') + wrapped(option.help, width + 5);
    }
    return text;
}
