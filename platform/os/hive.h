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

class Hive {
public:
    // Reads the text form; lines that cannot be understood are skipped.
    static Hive parse(const std::string& text);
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
