// Runs the freecell program headless on a script and reads what it wrote: the exit status, standard
// error, and the JSON states and PNG shots named in the script.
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

namespace testing_support {

struct RunResult {
    int status = -1;
    std::string errors;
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
        std::string scriptPath = folder + "/script.txt";
        std::ofstream(scriptPath) << script;
        std::string errorsPath = folder + "/stderr.txt";
        std::string command = std::string("cd '") + folder + "' && '" FREECELL_BINARY "' --headless --script '" +
                              scriptPath + "' --root '" + device + "' " + extraOptions + " 2>'" + errorsPath + "'";
        int raw = std::system(command.c_str());
        RunResult result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream errors(errorsPath);
        std::stringstream text;
        text << errors.rdbuf();
        result.errors = text.str();
        return result;
    }

    nlohmann::json state(const std::string& name) const
    {
        std::ifstream in(folder + "/" + name);
        nlohmann::json value;
        if (in) in >> value;
        return value;
    }

    std::string path(const std::string& name) const { return folder + "/" + name; }

    std::string folder;
    std::string device;
};

}  // namespace testing_support
