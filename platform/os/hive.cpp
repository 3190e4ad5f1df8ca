// SPDX-License-Identifier: GPL-3.0-or-later
// The registry hive: lenient reading and whole writing of the registry-export text format.
#include "platform/os/hive.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <unordered_map>

#include "platform/os/registry.h"
#include "platform/os/types.h"
#include "platform/os/wide.h"

namespace os {

namespace {

// Converts a registry hive between its text form and a list of keys with values. Reading walks the
// text line by line: a key line selects where the following values go, and a value line becomes a
// type plus raw bytes. Lines that fail are counted, and what can still be recovered from them is
// kept. Writing turns the bytes back into the most readable form that reads back unchanged, and
// falls back to hex. Key and value names are matched without regard to case but keep the spelling
// they were first stored with, unless a later duplicate value replaces the earlier one.
constexpr const char* kHeader = "Windows Registry Editor Version 5.00";
constexpr const char* kRootName = "HKEY_LOCAL_MACHINE";

// Works byte by byte, so the length stays the same and a position found in the lowered text also
// fits the original. The cast is needed because tolower is undefined for negative char values,
// which UTF-8 bytes can be.
std::string lower(const std::string& text)
{
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Taking off "\r" as well lets files with Windows line ends read the same as those with plain
// ones.
std::string trimRight(const std::string& text)
{
    size_t end = text.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string trimLeft(const std::string& text)
{
    size_t start = text.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : text.substr(start);
}

// Reads a quoted text with \\ and \" escapes starting at text[pos] == '"'; pos ends after the quote.
bool readQuoted(const std::string& text, size_t& pos, std::string* out)
{
    if (pos >= text.size() || text[pos] != '"') return false;
    ++pos;
    out->clear();
    while (pos < text.size()) {
        char c = text[pos++];
        if (c == '"') return true;
        // A backslash makes the next character literal, whichever it is, so \n gives the letter n
        // and not a line break. Text that ends before the closing quote answers false, though out
        // and pos have already changed by then.
        if (c == '\\' && pos < text.size()) c = text[pos++];
        *out += c;
    }
    return false;
}

std::string quote(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The bytes include one terminating zero character, so an empty text gives sizeof(WCHAR) zero
// bytes rather than none. formatValue compares against this exact layout.
std::vector<uint8_t> wideBytes(const std::wstring& text)
{
    std::vector<uint8_t> bytes((text.size() + 1) * sizeof(WCHAR), 0);
    for (size_t i = 0; i < text.size(); ++i) {
        WCHAR c = text[i];
        std::copy(reinterpret_cast<const uint8_t*>(&c), reinterpret_cast<const uint8_t*>(&c) + sizeof c,
                  bytes.begin() + static_cast<long>(i * sizeof(WCHAR)));
    }
    return bytes;
}

// Reads one or two hex digits per byte, separated by commas, spaces or tabs. Empty places between
// separators are passed over: "1,,ff" gives 01 and ff. Three digits in a row or a different
// character fail the whole text, while an empty text succeeds with no bytes.
bool parseHexBytes(const std::string& text, std::vector<uint8_t>* out)
{
    out->clear();
    std::string digits;
    for (char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            digits += c;
        } else if (c == ',' || c == ' ' || c == '\t') {
            if (!digits.empty()) {
                if (digits.size() > 2) return false;
                out->push_back(static_cast<uint8_t>(std::stoul(digits, nullptr, 16)));
                digits.clear();
            }
        } else {
            return false;
        }
    }
    // The last byte has no separator after it, so it is added here.
    if (!digits.empty()) {
        if (digits.size() > 2) return false;
        out->push_back(static_cast<uint8_t>(std::stoul(digits, nullptr, 16)));
    }
    return true;
}

// "Name"=data; answers false for a line that is not a value.
bool parseValue(const std::string& line, HiveValue* value)
{
    size_t pos = 0;
    // "@" stands for the key's unnamed value, stored with an empty name. Leaving pos at 1 puts it
    // on the "=", where the check shared with quoted names expects it.
    if (line.compare(0, 2, "@=") == 0) {
        value->name.clear();
        pos = 1;
    } else if (!readQuoted(line, pos, &value->name)) {
        return false;
    }
    if (pos >= line.size() || line[pos] != '=') return false;
    std::string data = trimLeft(line.substr(pos + 1));
    if (!data.empty() && data[0] == '"') {
        size_t at = 0;
        std::string text;
        // Only blanks may follow the closing quote. Anything else rejects the line, so a damaged
        // text is not taken for a shorter one.
        if (!readQuoted(data, at, &text) || !trimLeft(data.substr(at)).empty()) return false;
        value->type = REG_SZ;
        value->data = wideBytes(fromUtf8(text));
        return true;
    }
    // The lowered copy serves only to recognise the prefixes; digits are cut from the original
    // data, where the positions are the same.
    std::string lowerData = lower(data);
    if (lowerData.compare(0, 6, "dword:") == 0) {
        std::string digits = data.substr(6);
        // At most eight hex digits fit 32 bits, and checking them first means stoul can neither
        // throw nor overflow. Shorter numbers are accepted: dword:1f is 31.
        if (digits.empty() || digits.size() > 8 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
            return false;
        }
        uint32_t number = static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
        value->type = REG_DWORD;
        // The four bytes are in the machine's own order; formatValue copies them back the same
        // way.
        value->data.assign(reinterpret_cast<const uint8_t*>(&number), reinterpret_cast<const uint8_t*>(&number) + 4);
        return true;
    }
    if (lowerData.compare(0, 4, "hex:") == 0) {
        value->type = REG_BINARY;
        return parseHexBytes(data.substr(4), &value->data);
    }
    // The type number stands in hex between the brackets. In "hex(7):41,00" the closing mark is at
    // 5, so one digit is taken from position 4, the type is 7 and the bytes start at position 7.
    // Empty brackets put the mark at 4 and are refused.
    if (lowerData.compare(0, 4, "hex(") == 0) {
        size_t close = data.find("):");
        if (close == std::string::npos || close <= 4) return false;
        std::string typeDigits = data.substr(4, close - 4);
        if (typeDigits.size() > 8 ||
            !std::all_of(typeDigits.begin(), typeDigits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
            return false;
        }
        value->type = static_cast<uint32_t>(std::stoul(typeDigits, nullptr, 16));
        return parseHexBytes(data.substr(close + 2), &value->data);
    }
    return false;
}

// A value line with something after its data: the writer puts exactly eight digits after dword:, so
// those eight are the value and the rest is damage.
bool salvageValue(const std::string& line, HiveValue* value)
{
    // For "Wins"=dword:0000001fxyz the mark is at 6, so the line is cut to 6 + 7 + 8 = 21
    // characters and parses as 31. The other forms have no fixed length that would show where the
    // damage starts, so they are not recovered.
    size_t at = lower(line).find("=dword:");
    if (at == std::string::npos || line.size() < at + 7 + 8) return false;
    std::string digits = line.substr(at + 7, 8);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        return false;
    }
    return parseValue(line.substr(0, at + 7 + 8), value);
}

// Picks a form that parseValue turns back into the same type and bytes. A REG_DWORD whose data is
// not four bytes long, or a REG_SZ that the quoted form cannot reproduce, goes out as hex with its
// type number.
std::string formatValue(const HiveValue& value)
{
    std::string out = value.name.empty() ? "@" : quote(value.name);
    out += "=";
    if (value.type == REG_DWORD && value.data.size() == 4) {
        uint32_t number = 0;
        std::copy(value.data.begin(), value.data.end(), reinterpret_cast<uint8_t*>(&number));
        char digits[16];
        std::snprintf(digits, sizeof digits, "dword:%08x", number);
        return out + digits;
    }
    if (value.type == REG_SZ && value.data.size() % sizeof(WCHAR) == 0) {
        std::wstring text;
        for (size_t i = 0; i + sizeof(WCHAR) <= value.data.size(); i += sizeof(WCHAR)) {
            WCHAR c = 0;
            std::copy(value.data.begin() + static_cast<long>(i), value.data.begin() + static_cast<long>(i + sizeof(WCHAR)),
                      reinterpret_cast<uint8_t*>(&c));
            if (c == 0) break;
            text += c;
        }
        // The quoted form holds one line of text that reads back as the same characters; anything
        // else (a line break, a character UTF-8 cannot carry) keeps its exact bytes as hex.
        std::string utf8 = toUtf8(text);
        bool oneLine = std::none_of(text.begin(), text.end(), [](WCHAR c) { return c < 0x20 && c != '\t'; });
        // Comparing with wideBytes demands exactly one terminator, at the very end. Text without
        // one, or with more bytes after it, would change when read back, so it goes to the hex
        // form.
        if (oneLine && wideBytes(text) == value.data && fromUtf8(utf8) == text) return out + quote(utf8);
    }
    char prefix[24];
    if (value.type == REG_BINARY) std::snprintf(prefix, sizeof prefix, "hex:");
    else std::snprintf(prefix, sizeof prefix, "hex(%x):", value.type);
    out += prefix;
    for (size_t i = 0; i < value.data.size(); ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%s%02x", i == 0 ? "" : ",", value.data[i]);
        out += byte;
    }
    return out;
}

}  // namespace

bool Hive::sameName(const std::string& a, const std::string& b) { return lower(a) == lower(b); }

Hive Hive::parse(const std::string& text, HiveReading* reading)
{
    HiveReading ignored;
    HiveReading& met = reading != nullptr ? *reading : ignored;
    // Clears results of an earlier reading, so a caller may pass the same object again.
    met = HiveReading{};
    int number = 0;
    bool anythingBefore = false;
    auto skip = [&] {
        // Line numbers start at 1, and only the first skip records its number.
        if (met.skippedLines++ == 0) met.firstSkippedLine = number;
    };
    Hive hive;
    HiveKey* current = nullptr;
    // Indexes by lower-case name, so that a large (or hostile) file reads in linear time.
    std::unordered_map<std::string, size_t> keyIndex;
    std::unordered_map<std::string, size_t> valueIndex;  // key index, a line break, value name
    size_t currentIndex = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        ++number;
        line = trimRight(line);
        if (line.size() >= 3 && static_cast<unsigned char>(line[0]) == 0xEF &&
            static_cast<unsigned char>(line[1]) == 0xBB && static_cast<unsigned char>(line[2]) == 0xBF) {
            // The UTF-8 byte order mark is removed before the comparison with the header, which
            // would otherwise fail on the first line.
            line = line.substr(3);
        }
        line = trimLeft(line);
        if (line == kHeader && !anythingBefore) met.header = true;
        anythingBefore = anythingBefore || !line.empty();
        if (line.empty() || line[0] == ';' || line == kHeader) continue;
        if (line[0] == '[') {
            // Forgetting the previous key first matters when this line turns out unreadable: the
            // values below it become strays instead of landing in the wrong key.
            current = nullptr;
            std::string path = line.back() == ']' ? line.substr(1, line.size() - 2) : std::string();
            std::string root = kRootName;
            bool ours = !path.empty() && lower(path.substr(0, root.size())) == lower(root);
            if (ours) path = path.substr(root.size());
            // The backslash must follow the root name directly, so a longer root name that merely
            // starts the same is refused, as is the root alone with no key below it.
            ours = ours && path.size() > 1 && path[0] == '\\';
            if (!ours) {
                skip();
                continue;
            }
            path = path.substr(1);
            // A key that appears twice, even in different case, is continued rather than added
            // again, with its first spelling kept.
            auto known = keyIndex.emplace(lower(path), hive.keys.size());
            if (known.second) hive.keys.push_back(HiveKey{path, {}});
            currentIndex = known.first->second;
            // Adding a key can move the vector's elements, so the pointer is taken afresh after
            // each key line and used only until the next one.
            current = &hive.keys[currentIndex];
            continue;
        }
        HiveValue value;
        bool whole = parseValue(line, &value);
        if (!whole) {
            skip();
            // A recovered value is kept although its line was already counted as skipped, so the
            // caller still learns of the damage.
            if (!salvageValue(line, &value)) continue;
        }
        if (current == nullptr) {
            // A line that was not whole has been counted above; this test keeps it from being
            // counted twice.
            if (whole) skip();
            met.strays.push_back(std::move(value));
            continue;
        }
        // A line break cannot occur in a name read from one line.
        auto known = valueIndex.emplace(std::to_string(currentIndex) + "\n" + lower(value.name), current->values.size());
        // When a name repeats within a key, the last value wins but keeps the first one's place in
        // the order.
        if (known.second) current->values.push_back(std::move(value));
        else current->values[known.first->second] = std::move(value);
    }
    return hive;
}

std::string Hive::serialize() const
{
    std::string out = std::string(kHeader) + "\n";
    // Sorting pointers leaves the hive's own order alone and makes the key order in the text
    // independent of when keys were created. Values stay in their stored order.
    std::vector<const HiveKey*> sorted;
    for (const HiveKey& key : keys) sorted.push_back(&key);
    std::sort(sorted.begin(), sorted.end(), [](const HiveKey* a, const HiveKey* b) { return lower(a->path) < lower(b->path); });
    for (const HiveKey* key : sorted) {
        out += "\n[" + std::string(kRootName) + "\\" + key->path + "]\n";
        for (const HiveValue& value : key->values) out += formatValue(value) + "\n";
    }
    return out;
}

// The pointer leads into the keys vector, so adding or removing keys can invalidate it. The same
// holds for the reference from create.
HiveKey* Hive::find(const std::string& path)
{
    for (HiveKey& key : keys) {
        if (sameName(key.path, path)) return &key;
    }
    return nullptr;
}

// Adds just the key named, with no entries for the keys above it.
HiveKey& Hive::create(const std::string& path)
{
    if (HiveKey* key = find(path)) return *key;
    keys.push_back(HiveKey{path, {}});
    return keys.back();
}

bool Hive::remove(const std::string& path)
{
    // The added backslash limits the match to real subkeys: removing "A\B" takes "A\B\C" but
    // leaves "A\BC".
    std::string prefix = lower(path) + "\\";
    size_t before = keys.size();
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [&](const HiveKey& key) {
                                  std::string name = lower(key.path);
                                  return name == lower(path) || name.compare(0, prefix.size(), prefix) == 0;
                              }),
               keys.end());
    // True when anything was erased, which includes the case where only keys below the path were
    // listed.
    return keys.size() != before;
}

HiveValue* Hive::findValue(HiveKey& key, const std::string& name)
{
    for (HiveValue& value : key.values) {
        if (sameName(value.name, name)) return &value;
    }
    return nullptr;
}

}  // namespace os
