// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: one table of options, read by the parser and printed by --help (the man
// page and the shell completion follow --help).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/window/WindowLayout.h"

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool reinstall = false;
    std::string script;
    std::string root;
    // long long: a tick count up to 0xFFFFFFFF does not fit the 32-bit long of WebAssembly.
    long long clockStart = 100000;
    int scale = 0;  // 0: chosen by the window
    bool skinGiven = false;
    window::Skin skin = window::Skin::Phone;
    bool printLayout = false;
    int screenWidth = 0;  // --screen: lay out as for a screen of this size (0: not given)
    int screenHeight = 0;
    std::optional<bool> panel;  // none given: on where the desktop has room for it, off headless
    long long printDeal = -1;
    long long solve = -1;
    std::string solveBoard;
    long long rangeFirst = -1;
    long long rangeLast = -1;
    long long jobs = 0;  // 0: all cores
};

struct OptionSpec {
    const char* name;   // "--root"
    const char* alias;  // a short form ("-h"), or null
    const char* value;  // what the option takes ("DIR", "phone|none"), or null for a flag
    const char* help;   // what --help says of it (wrapped to fit its lines)
    // Takes the option (with its value, empty for a flag) into the line; answers an empty text, or
    // why the value is bad.
    std::string (*apply)(CommandLine& line, const std::string& value);
};

// Every option, in the order --help lists them.
const std::vector<OptionSpec>& commandLineOptions();

// Reads the arguments after the program's name, "--name value" and "--name=value" alike. False with
// one line naming the option or value at fault.
bool parseCommandLine(const std::vector<std::string>& arguments, CommandLine* line, std::string* error);

// The --help text.
std::string usageText();
