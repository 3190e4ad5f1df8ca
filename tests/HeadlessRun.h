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
#include <sstream>
#include <string>

#include "NodeCrossCheck.h"

namespace testing_support {

struct RunResult {
    int status = -1;
    std::string errors;
};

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

    // Runs the program (a shell word or two) in the scratch folder given, on its device folder.
    static RunResult runIn(const std::string& where, const std::string& program, const std::string& script,
                           const std::string& extraOptions)
    {
        std::string scriptPath = where + "/script.txt";
        std::ofstream(scriptPath) << script;
        std::string errorsPath = where + "/stderr.txt";
        std::string command = "cd '" + where + "' && " + program + " --headless --script '" + scriptPath +
                              "' --root '" + where + "/device' " + extraOptions + " 2>'" + errorsPath + "'";
        int raw = std::system(command.c_str());
        RunResult result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream errors(errorsPath);
        std::stringstream text;
        text << errors.rdbuf();
        result.errors = text.str();
        return result;
    }

    std::string folder;
    std::string device;
};

}  // namespace testing_support
