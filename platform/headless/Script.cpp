// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the headless script.
#include "platform/headless/Script.h"

#include <algorithm>
#include <sstream>

#include "platform/os/keytable.h"

namespace headless {

namespace {

// Turns the script's text into ScriptLine records and stops at the first line that is malformed.
// parseScript cuts comments, splits a line into words and hands them to parseLine, which passes
// the pointer commands on to parsePointerLine and parsePoint. These helpers share one convention:
// an empty string means the line is good and other text is the reason, to which parseScript adds
// the line number. An offending word goes through quoted before it enters a reason.
constexpr const char* kEventNames[] = {"focus-lost", "focus-gained", "close", "low-memory", "launch"};

// A word of the script as an error message shows it: quoted, with control bytes, stray bytes that
// are not UTF-8 and the C1 controls as \xNN, so that a bad line cannot garble the terminal.
// A word longer than this is shown by its start and its length, so that an error line stays a line.
constexpr size_t kLongestShownWord = 64;

// Walks the word one UTF-8 character at a time. The cut at 64 bytes may split a character; its
// leading bytes then count as broken and are escaped like other stray bytes.
std::string quoted(const std::string& whole)
{
    const bool cut = whole.size() > kLongestShownWord;
    const std::string word = cut ? whole.substr(0, kLongestShownWord) : whole;
    std::string out = "'";
    auto escape = [&](unsigned char byte) {
        const char* digits = "0123456789abcdef";
        out += "\\x";
        out += digits[byte >> 4];
        out += digits[byte & 15];
    };
    for (size_t i = 0; i < word.size();) {
        unsigned char c = static_cast<unsigned char>(word[i]);
        // The high bits of the first byte give the character's length: 0xC3 >> 5 is 6, so two
        // bytes. Zero marks a byte that cannot start a character, such as a lone continuation byte
        // (0x80 to 0xBF).
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length is checked against the end of the word first, so the loop below never reads
        // past it.
        bool whole = length > 0 && i + length <= word.size();
        for (size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(word[i + k]) >> 6) == 0x2;
        // The C1 controls U+0080 to U+009F are encoded as C2 80 to C2 9F, hence the test of the
        // second byte, which is read only once the character is known to be whole.
        bool control = c < 0x20 || c == 0x7F || (c == 0xC2 && whole && static_cast<unsigned char>(word[i + 1]) < 0xA0);
        if (!whole || control) {
            // A control character is escaped with all its bytes. A broken sequence gives up one
            // byte only, since the next byte may start a good character.
            for (size_t k = 0; k < (whole ? length : 1); ++k) escape(static_cast<unsigned char>(word[i + k]));
            i += whole ? length : 1;
            continue;
        }
        out.append(word, i, length);
        i += length;
    }
    if (cut) return out + "...' (" + std::to_string(whole.size()) + " bytes)";
    return out + "'";
}

// Any run of white space separates words, so the carriage return of a CRLF line disappears here,
// and a file name in a script cannot contain a space.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

bool isNumber(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Accepts an optional minus and one to six digits, which keeps std::stoi within range. The value
// is stored before the range check, so it may hold an out-of-range number when the answer is
// false.
bool parseNumber(const std::string& text, int low, int high, int* value)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    *value = (negative ? -1 : 1) * std::stoi(digits);
    return *value >= low && *value <= high;
}

// "X Y" after the words that name the command: a display point, or any window point for click and touch.
std::string parsePoint(const std::vector<std::string>& w, size_t first, bool onDisplay, ScriptLine* out)
{
    // first is also the number of words that name the command: 1 for "tap X Y", 2 for "pointer
    // down X Y".
    const std::string what = w[0] + (first == 2 ? " " + w[1] : std::string());
    if (w.size() != first + 2) return what + " takes a point: X Y";
    // The display is 176 x 220, so its last pixel is 175, 219. The window's limit is simply the
    // largest number parseNumber's six digits can hold.
    const int width = onDisplay ? 175 : 999999, height = onDisplay ? 219 : 999999;
    if (!parseNumber(w[first], 0, width, &out->x) || !parseNumber(w[first + 1], 0, height, &out->y)) {
        return quoted(w[first] + " " + w[first + 1]) + " is not a point " +
               (onDisplay ? std::string("of the display (0..175 0..219)") : std::string("of the window"));
    }
    return {};
}

// Expects a name that isPointerCommand accepts: whatever the branches do not match is parsed as
// wheel.
std::string parsePointerLine(const std::vector<std::string>& w, ScriptLine* out)
{
    const std::string& name = w[0];
    if (name == "tap" || name == "double-tap") {
        out->command = name == "tap" ? Command::Tap : Command::DoubleTap;
        return parsePoint(w, 1, true, out);
    }
    if (name == "click" || name == "touch") {
        out->command = name == "click" ? Command::Click : Command::Touch;
        return parsePoint(w, 1, false, out);
    }
    if (name == "pointer") {
        if (w.size() < 2 || (w[1] != "down" && w[1] != "move" && w[1] != "up")) return "pointer takes down, move or up";
        out->command = w[1] == "down" ? Command::PointerDown : w[1] == "move" ? Command::PointerMove : Command::PointerUp;
        return parsePoint(w, 2, true, out);
    }
    // wheel X Y STEPS
    out->command = Command::Wheel;
    if (w.size() != 4) return "wheel takes a point and a number of steps: X Y STEPS";
    // parsePoint insists on exactly two words after the command, so it gets a copy of the line
    // without STEPS.
    std::string reason = parsePoint(std::vector<std::string>(w.begin(), w.begin() + 3), 1, true, out);
    if (!reason.empty()) return reason;
    if (!parseNumber(w[3], -100, 100, &out->steps) || out->steps == 0) return quoted(w[3]) + " is not a number of steps";
    return {};
}

// Keep in step with parsePointerLine: a name added here without a branch there would be read as a
// wheel line.
bool isPointerCommand(const std::string& name)
{
    return name == "tap" || name == "double-tap" || name == "click" || name == "touch" || name == "pointer" ||
           name == "wheel";
}

// Answers an empty text when the line is good, else the reason.
std::string parseLine(const std::vector<std::string>& w, ScriptLine* out)
{
    // Needs at least one word; parseScript skips blank lines before calling.
    const std::string& name = w[0];
    if (isPointerCommand(name)) return parsePointerLine(w, out);
    if (name == "wait") {
        out->command = Command::Wait;
        if (w.size() != 2) return "wait takes one number of milliseconds";
        if (!isNumber(w[1])) return quoted(w[1]) + " is not a number of milliseconds";
        // The length test comes first because std::stoull throws on a number too large for it; ten
        // digits always fit.
        if (w[1].size() > 10 || std::stoull(w[1]) > kLongestWait) {
            return "wait takes at most " + std::to_string(kLongestWait) + " milliseconds (an hour) a line";
        }
        out->milliseconds = static_cast<uint32_t>(std::stoul(w[1]));
        return {};
    }
    if (name == "press" || name == "key") {
        out->command = name == "press" ? Command::Press : Command::Key;
        if (w.size() < 2) return name + " needs at least one key name";
        for (size_t i = 1; i < w.size(); ++i) {
            if (!isKeyName(w[i])) return "unknown key " + quoted(w[i]);
            out->names.push_back(w[i]);
        }
        return {};
    }
    if (name == "event") {
        out->command = Command::Event;
        if (w.size() != 2) return "event takes one name";
        if (!isEventName(w[1])) return "unknown event " + quoted(w[1]);
        out->names.push_back(w[1]);
        return {};
    }
    if (name == "shot" || name == "state" || name == "shot-window" || name == "assist" || name == "journal") {
        out->command = name == "shot"          ? Command::Shot
                       : name == "state"       ? Command::State
                       : name == "shot-window" ? Command::ShotWindow
                       : name == "assist"      ? Command::Assist
                                               : Command::Journal;
        if (w.size() != 2) return name + " takes one file name";
        out->file = w[1];
        return {};
    }
    return "unknown command " + quoted(name);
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

// Appends to lines without clearing it. After a failure the good lines before the bad one are
// still there, and error is written only then.
bool parseScript(const std::string& text, std::vector<ScriptLine>* lines, std::string* error)
{
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so that the number matches the line in the script's
        // text.
        ++number;
        size_t hash = raw.find('#');
        // A hash starts a comment anywhere, even inside a word: "shot a#1.png" becomes "shot a".
        if (hash != std::string::npos) raw.erase(hash);
        std::vector<std::string> w = words(raw);
        if (w.empty()) continue;
        // Command::Wait only fills the field until parseLine sets the real command.
        ScriptLine line{Command::Wait, number, 0, {}, {}, 0, 0, 0};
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
