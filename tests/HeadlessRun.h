// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the freecell program headless on a script and reads what it wrote: the exit status, standard
// error, and the JSON states and PNG shots named in the script. In a build told where the node build
// of the program is (FREECELL_NODE_PROGRAM), every run is made by both, from copies of the same
// folder, and must end the same (NodeCrossCheck.h).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "NodeCrossCheck.h"

namespace testing_support {

struct RunResult {
    int status = -1;
    std::string errors;
    std::string output;  // standard output, read by command()
};

// Sets a value of the game's key in a device's registry hive; false when the hive has no such value.
inline bool setHiveValue(const std::string& hive, const std::string& name, uint32_t value)
{
    std::ifstream in(hive);
    std::stringstream text;
    text << in.rdbuf();
    char replacement[64];
    std::snprintf(replacement, sizeof replacement, "\"%s\"=dword:%08x", name.c_str(), value);
    std::regex line("\"" + name + "\"=dword:[0-9a-fA-F]{8}");
    std::string edited = std::regex_replace(text.str(), line, replacement);
    if (edited == text.str()) return false;
    std::ofstream(hive, std::ios::trunc) << edited;
    return true;
}

// A scratch folder for one end-to-end test; the device folder lives inside it.
class HeadlessRun {
public:
    HeadlessRun()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "freecell-e2e-XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string("/tmp");
        device = folder + "/device";
    }
    ~HeadlessRun()
    {
        std::error_code ec;
        if (std::getenv("FREECELL_KEEP_TEST_FILES") == nullptr) std::filesystem::remove_all(folder, ec);
    }

    // Runs the script on the device folder (kept between runs of the same test).
    RunResult run(const std::string& script, const std::string& extraOptions = "")
    {
#ifdef FREECELL_NODE_PROGRAM
        EXPECT_TRUE(std::filesystem::exists(FREECELL_NODE_PROGRAM))
            << "no node build of the program at " FREECELL_NODE_PROGRAM " (tools/web.sh --build builds it)";
        NodeCrossCheck check(folder);
        RunResult result = runIn(folder, "'" FREECELL_BINARY "'", script, extraOptions);
        RunResult nodeResult = runIn(check.twin(), "'" FREECELL_NODE "' '" FREECELL_NODE_PROGRAM "'",
                                     check.forTwin(script), extraOptions);
        check.expectSameEnd(result.status, result.errors, nodeResult.status, nodeResult.errors);
        return result;
#else
        return runIn(folder, "'" FREECELL_BINARY "'", script, extraOptions);
#endif
    }

    nlohmann::json state(const std::string& name) const
    {
        std::ifstream in(folder + "/" + name);
        nlohmann::json value;
        if (in) in >> value;
        return value;
    }

    std::string path(const std::string& name) const { return folder + "/" + name; }

    // Runs the native program with the arguments in the scratch folder, reading back what it printed.
    RunResult command(const std::string& arguments) const
    {
        std::string errorsPath = folder + "/stderr.txt";
        std::string line = "cd '" + folder + "' && '" FREECELL_BINARY "' " + arguments + " 2>'" + errorsPath + "'";
        RunResult result;
        FILE* pipe = ::popen(line.c_str(), "r");
        char buffer[4096];
        size_t n = 0;
        while (pipe != nullptr && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
        ended(pipe != nullptr ? ::pclose(pipe) : -1, errorsPath, &result);
        return result;
    }

    // Runs the program (a shell word or two) in the scratch folder given, on its device folder.
    static RunResult runIn(const std::string& where, const std::string& program, const std::string& script,
                           const std::string& extraOptions)
    {
        std::string scriptPath = where + "/script.txt";
        std::ofstream(scriptPath) << script;
        std::string errorsPath = where + "/stderr.txt";
        std::string command = "cd '" + where + "' && " + program + " --headless --script '" + scriptPath +
                              "' --root '" + where + "/device' " + extraOptions + " 2>'" + errorsPath + "'";
        RunResult result;
        ended(std::system(command.c_str()), errorsPath, &result);
        return result;
    }

    // The exit status of a finished run and what it wrote on standard error.
    static void ended(int raw, const std::string& errorsPath, RunResult* result)
    {
        result->status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream errors(errorsPath);
        std::stringstream text;
        text << errors.rdbuf();
        result->errors = text.str();
    }

    std::string folder;
    std::string device;
};

}  // namespace testing_support
