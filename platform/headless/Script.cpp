// Reading the headless script.
#include "platform/headless/Script.h"

#include <algorithm>
#include <sstream>

#include "platform/os/keytable.h"

namespace headless {

namespace {

constexpr const char* kEventNames[] = {"focus-lost", "focus-gained", "close", "low-memory", "launch"};

std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

bool parseMilliseconds(const std::string& text, uint32_t* value)
{
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    *value = static_cast<uint32_t>(std::stoul(text));
    return true;
}

// Answers an empty text when the line is good, else the reason.
std::string parseLine(const std::vector<std::string>& w, ScriptLine* out)
{
    const std::string& name = w[0];
    if (name == "wait") {
        out->command = Command::Wait;
        if (w.size() != 2) return "wait takes one number of milliseconds";
        if (!parseMilliseconds(w[1], &out->milliseconds)) return "'" + w[1] + "' is not a number of milliseconds";
        return {};
    }
    if (name == "press" || name == "key") {
        out->command = name == "press" ? Command::Press : Command::Key;
        if (w.size() < 2) return name + " needs at least one key name";
        for (size_t i = 1; i < w.size(); ++i) {
            if (!isKeyName(w[i])) return "unknown key '" + w[i] + "'";
            out->names.push_back(w[i]);
        }
        return {};
    }
    if (name == "event") {
        out->command = Command::Event;
        if (w.size() != 2) return "event takes one name";
        if (!isEventName(w[1])) return "unknown event '" + w[1] + "'";
        out->names.push_back(w[1]);
        return {};
    }
    if (name == "shot" || name == "state" || name == "assist") {
        out->command = name == "shot" ? Command::Shot : name == "state" ? Command::State : Command::Assist;
        if (w.size() != 2) return name + " takes one file name";
        out->file = w[1];
        return {};
    }
    return "unknown command '" + name + "'";
}

}  // namespace

bool isKeyName(const std::string& name)
{
    return os::findPhoneKey(name) != nullptr;
}

bool isEventName(const std::string& name)
{
    return std::find(std::begin(kEventNames), std::end(kEventNames), name) != std::end(kEventNames);
}

bool parseScript(const std::string& text, std::vector<ScriptLine>* lines, std::string* error)
{
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::vector<std::string> w = words(raw);
        if (w.empty()) continue;
        ScriptLine line{Command::Wait, number, 0, {}, {}};
        std::string reason = parseLine(w, &line);
        if (!reason.empty()) {
            *error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        lines->push_back(line);
    }
    return true;
}

}  // namespace headless
