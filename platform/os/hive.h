// SPDX-License-Identifier: GPL-3.0-or-later
// The registry hive in memory and its text form (the registry-export format, UTF-8).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace os {

struct HiveValue {
    std::string name;
    uint32_t type = 0;
    std::vector<uint8_t> data;
};

struct HiveKey {
    std::string path;  // below HKEY_LOCAL_MACHINE, as first written: "SOFTWARE\Vantrel Works\Tolvane"
    std::vector<HiveValue> values;
};

// What reading a hive's text met besides its keys and values.
struct HiveReading {
    bool header = false;     // the first line names the format
    int skippedLines = 0;    // lines neither blank, a comment, a key of HKEY_LOCAL_MACHINE nor a value of one
    int firstSkippedLine = 0;
    // Values whose key line could not be read (or that stand before any key): a damaged file's
    // values that a reader who knows their names may still take back.
    std::vector<HiveValue> strays;
};

class Hive {
public:
    // Reads the text form; lines that cannot be understood are skipped (and counted, when asked).
    static Hive parse(const std::string& text, HiveReading* reading = nullptr);
    std::string serialize() const;

    HiveKey* find(const std::string& path);
    HiveKey& create(const std::string& path);
    // Removes the key and every key below it; answers whether the key existed.
    bool remove(const std::string& path);

    static HiveValue* findValue(HiveKey& key, const std::string& name);
    static bool sameName(const std::string& a, const std::string& b);

    std::vector<HiveKey> keys;
};

}  // namespace os
