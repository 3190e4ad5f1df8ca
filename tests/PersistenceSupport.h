// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the persistence tests: a scratch device for one test, and readers and writers of the two
// stored files (the hive registry.reg and GamesWon.txt).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/device.h"
#include "platform/os/hive.h"
#include "TestBackend.h"

namespace testing_support {

constexpr const char* kSettingsKey = "SOFTWARE\\Vantrel Works\\Tolvane";
constexpr const char* kRecordFile = "IPSM/Program Files/Vantrel Works/Tolvane/GamesWon.txt";

// The eleven values in their stored order.
inline const std::vector<std::string>& settingNames()
{
    static const std::vector<std::string> names = {
        "MinorVersion",  "MajorVersion",  "CardBack",    "AnimationSpeed", "SoundsOn", "AutoplayHomecells",
        "LongestStreak", "CurrentStreak", "GamesPlayed", "GamesWon",       "GameNum"};
    return names;
}

inline std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

inline std::string readText(const std::string& path)
{
    std::vector<uint8_t> bytes = readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Little-endian 32-bit words, as GamesWon.txt holds them.
inline std::vector<uint8_t> words(const std::vector<int32_t>& numbers)
{
    std::vector<uint8_t> bytes;
    for (int32_t number : numbers) {
        uint32_t bits = static_cast<uint32_t>(number);
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }
    return bytes;
}

// A record file: the header and the two sections.
inline std::vector<uint8_t> recordFile(const std::vector<int32_t>& won, const std::vector<int32_t>& lost)
{
    std::vector<int32_t> numbers = {static_cast<int32_t>(won.size()), static_cast<int32_t>(lost.size())};
    numbers.insert(numbers.end(), won.begin(), won.end());
    numbers.insert(numbers.end(), lost.begin(), lost.end());
    return words(numbers);
}

// The DWORD values of one key of a hive text, in their stored order.
struct StoredKey {
    bool exists = false;
    std::vector<std::string> names;
    std::map<std::string, int32_t> dwords;  // only the values of four bytes
};

inline StoredKey storedKey(const std::string& hiveText, const std::string& path)
{
    StoredKey result;
    os::Hive hive = os::Hive::parse(hiveText);
    os::HiveKey* key = hive.find(path);
    if (key == nullptr) return result;
    result.exists = true;
    for (const os::HiveValue& value : key->values) {
        result.names.push_back(value.name);
        if (value.data.size() == 4) {
            uint32_t bits = value.data[0] | value.data[1] << 8 | value.data[2] << 16 | uint32_t(value.data[3]) << 24;
            result.dwords[value.name] = static_cast<int32_t>(bits);
        }
    }
    return result;
}

// A hive text with one value of a key changed (a DWORD), or removed when value is empty.
inline std::string editHive(const std::string& hiveText, const std::string& path, const std::string& name,
                            std::optional<int32_t> value)
{
    os::Hive hive = os::Hive::parse(hiveText);
    os::HiveKey* key = hive.find(path);
    if (key == nullptr) return hiveText;
    for (auto it = key->values.begin(); it != key->values.end(); ++it) {
        if (os::Hive::sameName(it->name, name)) {
            key->values.erase(it);
            break;
        }
    }
    if (value) {
        uint32_t bits = static_cast<uint32_t>(*value);
        key->values.push_back({name, 4, {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)}});
    }
    return hive.serialize();
}

// A fresh, installed device for one test (the device open before it comes back afterwards), with
// injected write failures switched off when it goes.
class ScratchDevice {
public:
    ~ScratchDevice() { os::failWritesAfter(-1); }
    std::string file(const std::string& relative) const { return device.file(relative); }
    std::string hive() const { return readText(file("registry.reg")); }
    void setHive(const std::string& text) const
    {
        std::ofstream(file("registry.reg"), std::ios::binary) << text;
        reopen();
    }
    // Reads the hive from its file again, as a new start of the program does.
    void reopen() const
    {
        std::string error;
        EXPECT_TRUE(os::openDevice(device.path, "", &error)) << error;
    }
    std::vector<uint8_t> records() const { return readBytes(file(kRecordFile)); }
    void setRecords(const std::vector<uint8_t>& bytes) const { writeBytes(file(kRecordFile), bytes); }

private:
    TemporaryDevice device;
};

}  // namespace testing_support
