// SPDX-License-Identifier: GPL-3.0-or-later
// The game as Debian ships games: the manual page agrees with --help, the menu entry and the AppStream
// metadata validate, the metadata's screenshot is the README's picture, the shell completion offers
// every option, and cpack makes a package that is lintian-clean of errors, installs and starts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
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
const std::string kManualPage = kDesktopFiles + "/freecell.6";
const std::string kMetadata = kDesktopFiles + "/example.tolvane.FreeCell.metainfo.xml";

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

CommandResult program(const std::vector<std::string>& arguments, const std::string& folder = ".")
{
    return runWithErrors(arguments, folder);
}

#define REQUIRE_PROGRAM(name)                                                                        \
    if (findProgram(name).empty()) GTEST_SKIP() << name << " is not installed (tools/setup.sh installs it)"

std::string version()
{
    std::string text = program({FREECELL_BINARY, "--version"}).output;  // "freecell 1.1.0"
    return text.substr(text.find(' ') + 1, text.find('\n') - text.find(' ') - 1);
}

// The options as --help shows them, "--root DIR", "--help, -h", in its order.
std::vector<std::string> helpOptions()
{
    std::vector<std::string> options;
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
    EXPECT_NE(readText(kManualPage).find("\"tolvane-freecell " + version() + "\""), std::string::npos) << version();
}

TEST(ManualPage, FormatsWithoutWarnings)
{
    REQUIRE_PROGRAM("groff");
    CommandResult result = runCommand({"sh", "-c", "LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z \"$0\" 2>&1", kManualPage},
                                      environmentWith({}, {}));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "");
}

TEST(DesktopMetadata, TheMenuEntryAndTheAppStreamMetadataValidate)
{
    REQUIRE_PROGRAM("desktop-file-validate");
    REQUIRE_PROGRAM("appstreamcli");
    CommandResult entry = program({"desktop-file-validate", kDesktopFiles + "/tolvane-freecell.desktop"});
    EXPECT_EQ(entry.status, 0) << entry.output;
    EXPECT_EQ(entry.output, "");
    CommandResult metadata = program({"appstreamcli", "validate", "--no-net", "--no-color", kMetadata});
    EXPECT_EQ(metadata.status, 0) << metadata.output;
    EXPECT_EQ(metadata.output.find("W:"), std::string::npos) << metadata.output;
    // The newest release is this version.
    std::string text = readText(kMetadata);
    EXPECT_NE(text.find("<release version=\"" + version() + "\""), std::string::npos) << version();
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">tolvane-freecell.desktop</launchable>"), std::string::npos);
}

// The metadata shows the README's picture of the window, which a test keeps current.
TEST(DesktopMetadata, TheScreenshotIsTheReadmesPictureAtItsSize)
{
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    ASSERT_TRUE(os::readPngRgb(std::string(FREECELL_SOURCE_DIR) + "/docs/freecell-window.png", &rgb, &width, &height));
    std::string image = "<image type=\"source\" width=\"" + std::to_string(width) + "\" height=\"" +
                        std::to_string(height) + "\">https://tolvane.example/freecell/freecell-window.png</image>";
    EXPECT_NE(readText(kMetadata).find(image), std::string::npos) << image;
}

// What the completion offers for the words typed so far (the last one being completed).
std::vector<std::string> completions(const std::vector<std::string>& words, const std::string& folder)
{
    std::string script = "source \"$0\"; cd \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); "
                         "_freecell; printf '%s\\n' \"${COMPREPLY[@]}\"";
    std::vector<std::string> command = {"bash", "-c", script, kDesktopFiles + "/freecell.bash-completion", folder,
                                        FREECELL_BINARY};
    command.insert(command.end(), words.begin(), words.end());
    std::vector<std::string> offered;
    for (const std::string& line : lines(runCommand(command, environmentWith({}, {})).output)) {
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

// The build's cpack, beside the cmake that made the build.
std::string cpackOfThisBuild()
{
    std::istringstream cache(readText((fs::path(FREECELL_BINARY).parent_path() / "CMakeCache.txt").string()));
    const std::string key = "CMAKE_CPACK_COMMAND:INTERNAL=";
    for (std::string line; std::getline(cache, line);) {
        if (line.rfind(key, 0) == 0) return line.substr(key.size());
    }
    return "cpack";
}

TEST(DebianPackage, BuildsIsLintianCleanOfErrorsInstallsAndStarts)
{
    REQUIRE_PROGRAM("dpkg-deb");
    REQUIRE_PROGRAM("dpkg-shlibdeps");
    REQUIRE_PROGRAM("lintian");
    TemporaryFolder scratch;
    const std::string build = fs::path(FREECELL_BINARY).parent_path().string();
    CommandResult made = program({cpackOfThisBuild(), "-G", "DEB", "-B", scratch.path()}, build);
    ASSERT_EQ(made.status, 0) << made.output;
    std::string package;
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
        if (entry.path().extension() == ".deb") package = entry.path().string();
    }
    ASSERT_FALSE(package.empty()) << made.output;
    EXPECT_EQ(fs::path(package).filename(), "tolvane-freecell_" + version() + "_amd64.deb");

    std::string control = program({"dpkg-deb", "--field", package, "Section", "Depends"}).output;
    EXPECT_NE(control.find("Section: games"), std::string::npos) << control;
    EXPECT_NE(control.find("libsdl2-2.0-0"), std::string::npos) << control;

    CommandResult lint = program({"lintian", "--no-cfg", "--fail-on", "error", package});
    EXPECT_EQ(lint.status, 0) << lint.output;
    EXPECT_EQ(lint.output.find("\nE: "), std::string::npos) << lint.output;
    EXPECT_NE(lint.output.rfind("E: ", 0), 0u) << lint.output;

    // Its dependencies are there on this Debian (apt says so without installing anything), and
    // unpacked, the game starts on the data beside it.
    if (!findProgram("apt-get").empty()) {
        CommandResult simulated = program({"apt-get", "install", "--simulate", "--yes", package});
        EXPECT_EQ(simulated.status, 0) << simulated.output;
        EXPECT_NE(simulated.output.find("Inst tolvane-freecell"), std::string::npos) << simulated.output;
    }
    const std::string root = scratch.path() + "/root";
    ASSERT_EQ(program({"dpkg-deb", "-x", package, root}).status, 0);
    for (const char* file : {"usr/games/freecell", "usr/share/man/man6/freecell.6.gz",
                             "usr/share/metainfo/example.tolvane.FreeCell.metainfo.xml",
                             "usr/share/bash-completion/completions/freecell", "usr/share/doc/tolvane-freecell/copyright",
                             "usr/share/doc/tolvane-freecell/changelog.gz", "usr/share/applications/tolvane-freecell.desktop",
                             "usr/share/tolvane-freecell/data/Freecell_Images.bmp"}) {
        EXPECT_TRUE(fs::is_regular_file(root + "/" + file)) << file;
    }
    EXPECT_FALSE(fs::exists(root + "/usr/bin")) << "Debian keeps games in /usr/games";
    std::ofstream(scratch.path() + "/script.txt") << "wait 2100\nstate started.json\n";
    CommandResult started = program({root + "/usr/games/freecell", "--headless", "--script", "script.txt", "--root",
                                     scratch.path() + "/device"},
                                    scratch.path());
    ASSERT_EQ(started.status, 0) << started.output;
    nlohmann::json state = nlohmann::json::parse(readText(scratch.path() + "/started.json"), nullptr, false);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["systemBoxes"], nlohmann::json::array()) << "the packaged data was not found";
    EXPECT_TRUE(state["screenState"] == 3 || state["screenState"] == 4) << state["screenState"];
}

}  // namespace
