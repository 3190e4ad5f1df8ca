// SPDX-License-Identifier: GPL-3.0-or-later
// The game as Debian ships games: the manual page agrees with --help, the menu entry and the AppStream
// metadata validate, the metadata's screenshot is the README's picture, the shell completion offers
// every option, and debian/ names the package as CMakeLists.txt does. (tools/package-check.sh builds
// the package itself and checks it.)
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TemporaryFolder.h"
#include "platform/os/png.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

const std::string kDesktopFiles = std::string(FREECELL_SOURCE_DIR) + "/platform/desktop";
const std::string kDebian = std::string(FREECELL_SOURCE_DIR) + "/debian";
const std::string kManualPage = std::string(FREECELL_DESKTOP_BUILT) + "/freecell.6";
const std::string kMenuEntry = std::string(FREECELL_DESKTOP_BUILT) + "/" + FREECELL_APP_ID + ".desktop";
const std::string kMetadata = std::string(FREECELL_DESKTOP_BUILT) + "/" + FREECELL_APP_ID + ".metainfo.xml";

// A file that can't be opened gives an empty string, not an error, so the caller's search or
// comparison is what fails.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A newline at the end adds no empty last line, but blank lines in between are kept.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The folder matters to callers with relative needs: cpack runs in the build folder, and the
// packaged game finds script.txt by its bare name.
CommandResult program(const std::vector<std::string>& arguments, const std::string& folder = ".")
{
    return runWithErrors(arguments, folder);
}

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper function it
// would not end the test.
#define REQUIRE_PROGRAM(name)                                                                        \
    if (findProgram(name).empty()) GTEST_SKIP() << name << " is not installed (tools/setup.sh installs it)"

std::string version()
{
    std::string text = program({FREECELL_BINARY, "--version"}).output;  // "freecell 1.1.0"
    // Takes what lies between the first space and the first newline. In "freecell 1.1.0" they are
    // at 8 and 14, so 5 characters from index 9 are kept.
    return text.substr(text.find(' ') + 1, text.find('\n') - text.find(' ') - 1);
}

// The options as --help shows them, "--root DIR", "--help, -h", in its order.
std::vector<std::string> helpOptions()
{
    std::vector<std::string> options;
    // An option row has exactly two spaces before its dash, and the option ends at the first run
    // of three or more spaces. The single space in "--root DIR" therefore stays inside the
    // capture, and rows indented further are passed over.
    std::regex row("^  (-\\S.*?)   +\\S.*$");
    for (const std::string& line : lines(program({FREECELL_BINARY, "--help"}).output)) {
        std::smatch match;
        if (std::regex_match(line, match, row)) options.push_back(match[1]);
    }
    return options;
}

// The text of a man macro line with its fonts and escapes taken out: `.BI \-\-root " DIR"` is
// "--root DIR".
std::string roffText(const std::string& line)
{
    // Drops the macro name. On a line without a space, find gives npos, which plus one is 0, so
    // the whole line is kept.
    std::string rest = line.substr(line.find(' ') + 1);
    std::string text;
    bool quoted = false;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '"') {
            quoted = !quoted;
        } else if (rest[i] == ' ' && !quoted) {
            continue;  // arguments of .BR and .BI join without a space
        } else if (rest[i] == '\\' && i + 1 < rest.size() && rest[i + 1] == '-') {
            text += '-';
            ++i;
        } else if (rest[i] == '\\' && i + 2 < rest.size() && rest[i + 1] == 'f') {
            // Skips a font change such as \fB: two characters here and the third by the loop's own
            // step. Font names longer than one letter are not handled.
            i += 2;
        } else {
            text += rest[i];
        }
    }
    return text;
}

// The options the manual page's OPTIONS section lists, one after each .TP.
std::vector<std::string> manualOptions()
{
    std::vector<std::string> options;
    bool inOptions = false;
    bool afterTp = false;
    for (const std::string& line : lines(readText(kManualPage))) {
        if (line.rfind(".SH ", 0) == 0) inOptions = line == ".SH OPTIONS";
        // Looks at the flag left by the previous line, so this must come before the flag is set
        // anew below. Otherwise the .TP line itself would be taken, not the option after it.
        if (inOptions && afterTp) options.push_back(roffText(line));
        afterTp = line == ".TP";
    }
    return options;
}

TEST(ManualPage, ListsTheOptionsOfHelpInItsOrderAndTheProgramsVersion)
{
    std::vector<std::string> help = helpOptions();
    ASSERT_GT(help.size(), 5u);
    EXPECT_EQ(manualOptions(), help);
    EXPECT_NE(readText(kManualPage).find("\n.TH FREECELL 6 \"") , std::string::npos);
    EXPECT_NE(readText(kManualPage).find(std::string("\"") + FREECELL_PACKAGE + " " + version() + "\""),
              std::string::npos)
        << version();
    EXPECT_EQ(readText(kManualPage).find('@'), std::string::npos) << "a name was left unfilled";
}

TEST(ManualPage, FormatsWithoutWarnings)
{
    REQUIRE_PROGRAM("groff");
    // The path is passed as the shell's $0, so it needs no quoting within the script. With -z
    // groff prints no formatted page and 2>&1 joins its warnings to the output, so empty output
    // means there were none.
    CommandResult result = runCommand({"sh", "-c", "LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z \"$0\" 2>&1", kManualPage},
                                      environmentWith({}, {}));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "");
}

TEST(DesktopMetadata, TheMenuEntryAndTheAppStreamMetadataValidateWithoutAnyNote)
{
    REQUIRE_PROGRAM("desktop-file-validate");
    REQUIRE_PROGRAM("appstreamcli");
    CommandResult entry = program({"desktop-file-validate", kMenuEntry});
    EXPECT_EQ(entry.status, 0) << entry.output;
    EXPECT_EQ(entry.output, "");
    CommandResult metadata = program({"appstreamcli", "validate", "--no-net", "--pedantic", "--no-color", kMetadata});
    EXPECT_EQ(metadata.status, 0) << metadata.output;
    // Not even a pedantic note: "E:", "W:", "I:" and "P:" lines are all the validator's findings.
    EXPECT_FALSE(std::regex_search(metadata.output, std::regex("(^|\n)[EWIP]: "))) << metadata.output;
    // The newest release is this version, and the metadata names the menu entry it describes.
    std::string text = readText(kMetadata);
    EXPECT_NE(text.find("<release version=\"" + version() + "\""), std::string::npos) << version();
    EXPECT_NE(text.find(std::string("<launchable type=\"desktop-id\">") + FREECELL_APP_ID + ".desktop</launchable>"),
              std::string::npos);
    EXPECT_NE(readText(kMenuEntry).find(std::string("\nIcon=") + FREECELL_APP_ID + "\n"), std::string::npos);
}

// The metadata shows the README's picture of the window, which a test keeps current.
TEST(DesktopMetadata, TheScreenshotIsTheReadmesPictureAtItsSize)
{
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    ASSERT_TRUE(os::readPngRgb(std::string(FREECELL_SOURCE_DIR) + "/docs/freecell-window.png", &rgb, &width, &height));
    std::string image = "<image type=\"source\" width=\"" + std::to_string(width) + "\" height=\"" +
                        std::to_string(height) + "\">" + FREECELL_SCREENSHOT + "</image>";
    EXPECT_NE(readText(kMetadata).find(image), std::string::npos) << image;
}

// What the completion offers for the words typed so far (the last one being completed).
std::vector<std::string> completions(const std::vector<std::string>& words, const std::string& folder)
{
    // Bash gets the completion file as $0 and the folder as $1; after the shift the remaining
    // arguments are the command line, program first. For "--root", "dev" there are three words, so
    // COMP_CWORD is 2, the last one.
    std::string script = "source \"$0\"; cd \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); "
                         "_freecell; printf '%s\\n' \"${COMPREPLY[@]}\"";
    std::vector<std::string> command = {"bash", "-c", script, kDesktopFiles + "/freecell.bash-completion", folder,
                                        FREECELL_BINARY};
    command.insert(command.end(), words.begin(), words.end());
    std::vector<std::string> offered;
    for (const std::string& line : lines(runCommand(command, environmentWith({}, {})).output)) {
        // With nothing to offer, printf still prints one empty line, which must not count as an
        // offer.
        if (!line.empty()) offered.push_back(line);
    }
    return offered;
}

TEST(ShellCompletion, OffersEveryOptionOfHelpAndFoldersOrFilesForTheirValues)
{
    REQUIRE_PROGRAM("bash");
    TemporaryFolder scratch;
    fs::create_directory(scratch.path() + "/device folder");
    std::ofstream(scratch.path() + "/deal.txt") << "wait 1\n";
    std::vector<std::string> expected;
    for (const std::string& option : helpOptions()) {
        std::smatch match;
        std::string text = option;
        while (std::regex_search(text, match, std::regex("-{1,2}[a-z-]+"))) {
            expected.push_back(match[0]);
            text = match.suffix();
        }
    }
    EXPECT_EQ(completions({""}, scratch.path()), expected);
    EXPECT_EQ(completions({"--re"}, scratch.path()), (std::vector<std::string>{"--reinstall"}));
    EXPECT_EQ(completions({"--root", "dev"}, scratch.path()), std::vector<std::string>{"device folder"});
    EXPECT_EQ(completions({"--root", "=", "dev"}, scratch.path()), std::vector<std::string>{"device folder"});
    std::vector<std::string> files = completions({"--script", "de"}, scratch.path());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"deal.txt", "device folder"}));
    EXPECT_EQ(completions({"--scale", ""}, scratch.path()), std::vector<std::string>{});
    EXPECT_EQ(completions({"--skin", ""}, scratch.path()), (std::vector<std::string>{"phone", "landscape", "none"}));
}

// The value of a field of a control-style file ("Maintainer: ..."), the first where it is repeated.
std::string field(const std::string& text, const std::string& name)
{
    std::smatch match;
    if (!std::regex_search(text, match, std::regex("(^|\n)" + name + ": *([^\n]*)"))) return "";
    return match[2];
}

// debian/ cannot be made from CMakeLists.txt (dpkg reads it before anything is built), so it holds
// the same names, and this says where they disagree.
TEST(DebianSource, NamesThePackageMaintainerHomePageVersionAndBuildDependsAsCMakeListsAndSetupDo)
{
    const std::string control = readText(kDebian + "/control");
    EXPECT_EQ(field(control, "Source"), FREECELL_PACKAGE);
    EXPECT_EQ(field(control, "Package"), FREECELL_PACKAGE);
    EXPECT_EQ(field(control, "Maintainer"), FREECELL_MAINTAINER);
    EXPECT_EQ(field(control, "Homepage"), FREECELL_HOMEPAGE);
    EXPECT_EQ(field(control, "Description"), FREECELL_SUMMARY);
    const std::string copyright = readText(kDebian + "/copyright");
    EXPECT_EQ(field(copyright, "Upstream-Name"), FREECELL_PACKAGE);
    EXPECT_EQ(field(copyright, "Upstream-Contact"), FREECELL_MAINTAINER);
    EXPECT_EQ(field(copyright, "Source"), FREECELL_HOMEPAGE);
    // What the package is built with is what tools/setup.sh installs.
    const std::string setup = readText(std::string(FREECELL_SOURCE_DIR) + "/tools/setup.sh");
    std::string buildDepends = field(control, "Build-Depends");
    for (size_t at = control.find("Build-Depends:") + 14; control[control.find('\n', at) + 1] == ' ';) {
        at = control.find('\n', at) + 1;
        buildDepends += control.substr(at, control.find('\n', at) - at);
    }
    std::smatch name;
    for (std::string rest = buildDepends; std::regex_search(rest, name, std::regex("([a-z0-9][a-z0-9+.-]+)[^,]*"));
         rest = name.suffix()) {
        if (name[1] != "debhelper-compat") {
            EXPECT_TRUE(std::regex_search(setup, std::regex("[ (]" + std::string(name[1]) + "[ )\n]"))) << name[1];
        }
    }
    // The newest changelog entry is this version, signed by the maintainer.
    const std::string changelog = readText(kDebian + "/changelog");
    EXPECT_EQ(changelog.substr(0, changelog.find('\n')),
              std::string(FREECELL_PACKAGE) + " (" + version() + ") unstable; urgency=medium");
    std::smatch signature;
    ASSERT_TRUE(std::regex_search(changelog, signature, std::regex("\n -- ([^\n]*>)  ")));
    EXPECT_EQ(signature[1], FREECELL_MAINTAINER);
}

}  // namespace
