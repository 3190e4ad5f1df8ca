// SPDX-License-Identifier: GPL-3.0-or-later
// The settings store: the eleven REG_DWORD values under SOFTWARE\Vantrel Works\Tolvane.
#include "store/Settings.h"

#include <optional>

#include "cards/Random.h"
#include "platform/os/hive.h"
#include "platform/os/hivefile.h"
#include "platform/os/registry.h"
#include "platform/os/wide.h"

// The record is moved to and from the registry by loops over one table that pairs each value name
// with a member of Settings. Saving and reading stop at the first failure and report it, and
// erasing removes the values and then the key. When a plain read is not enough, recovery gathers
// each value from the best source that still has it, erases the key, fills the gaps from the
// baseline and saves the result.
Settings* settings = nullptr;

namespace {

// The two spellings differ only in case, which registry key names ignore, so both open the same
// key.
constexpr const wchar_t* kKeyForReading = L"SOFTWARE\\Vantrel Works\\Tolvane";
constexpr const wchar_t* kKeyForWriting = L"Software\\Vantrel Works\\Tolvane";

// The member pointer lets one loop reach any field of a record. A new setting needs a row in the
// table as well as a member, or it is neither saved nor read.
struct Field {
    const wchar_t* name;
    int32_t Settings::*value;
};

// The order of the record, which is also the order of reading and writing.
constexpr Field kFields[] = {
    {L"MinorVersion", &Settings::MinorVersion},
    {L"MajorVersion", &Settings::MajorVersion},
    {L"CardBack", &Settings::CardBack},
    {L"AnimationSpeed", &Settings::AnimationSpeed},
    {L"SoundsOn", &Settings::SoundsOn},
    {L"AutoplayHomecells", &Settings::AutoplayHomecells},
    {L"LongestStreak", &Settings::LongestStreak},
    {L"CurrentStreak", &Settings::CurrentStreak},
    {L"GamesPlayed", &Settings::GamesPlayed},
    {L"GamesWon", &Settings::GamesWon},
    {L"GameNum", &Settings::GameNum},
};

// A key handle from a write that stopped half-way; the erase closes it.
os::HKEY pendingWriteKey = nullptr;

// Keeps the handle of a write that stopped; an older one still kept is closed, not lost.
void keepPendingWriteKey(os::HKEY key)
{
    if (pendingWriteKey != nullptr && pendingWriteKey != key) os::RegCloseKey(pendingWriteKey);
    pendingWriteKey = key;
}

}  // namespace

void fillBaseline(Settings& record)
{
    record.MinorVersion = 1;
    record.MajorVersion = 1;
    record.CardBack = 5;
    record.AnimationSpeed = 6;
    record.SoundsOn = 1;
    record.AutoplayHomecells = 1;
    record.LongestStreak = 0;
    record.CurrentStreak = 0;
    record.GamesPlayed = 0;
    record.GamesWon = 0;
    int32_t r1 = crt::rand();
    int32_t r2 = crt::rand();
    // The remainder keeps the last six decimal digits of the product: 1234 * 5678 = 7006652 gives
    // game 6652.
    record.GameNum = (r1 * r2) % 1000000;
}

// Not atomic: if the fourth value fails, the first three are already written. A failed close also
// answers false.
bool saveSettings(const Settings& record)
{
    os::HKEY key = nullptr;
    os::DWORD disposition = 0;
    if (os::RegCreateKeyExW(os::HKEY_LOCAL_MACHINE, kKeyForWriting, 0, nullptr, 0, os::KEY_ALL_ACCESS, nullptr,
                            &key, &disposition) != os::ERROR_SUCCESS) {
        return false;
    }
    for (const Field& field : kFields) {
        int32_t value = record.*field.value;
        if (os::RegSetValueExW(key, field.name, 0, os::REG_DWORD, reinterpret_cast<const os::BYTE*>(&value),
                               sizeof value) != os::ERROR_SUCCESS) {
            // The handle stays open here; eraseSettings or a later failed write closes it.
            keepPendingWriteKey(key);
            return false;
        }
    }
    return os::RegCloseKey(key) == os::ERROR_SUCCESS;
}

// Fields are stored as they are read, so after a false answer the record may hold a mix of new and
// earlier values.
bool readSettings(Settings& record)
{
    os::HKEY key = nullptr;
    if (os::RegOpenKeyExW(os::HKEY_LOCAL_MACHINE, kKeyForReading, 0, os::KEY_ALL_ACCESS, &key) != os::ERROR_SUCCESS) {
        return false;
    }
    bool complete = true;
    for (const Field& field : kFields) {
        int32_t value = 0;
        // Goes in as the room in the buffer and comes back as the bytes stored. The type is not
        // asked for, so the size alone decides whether a value fits.
        os::DWORD size = sizeof value;
        if (os::RegQueryValueExW(key, field.name, nullptr, nullptr, reinterpret_cast<os::BYTE*>(&value), &size) !=
                os::ERROR_SUCCESS ||
            size != sizeof value) {
            complete = false;
            break;
        }
        record.*field.value = value;
    }
    os::RegCloseKey(key);
    return complete;
}

void eraseSettings()
{
    // The handle left by a stopped write is closed before the key it refers to is deleted.
    if (pendingWriteKey != nullptr) {
        os::RegCloseKey(pendingWriteKey);
        pendingWriteKey = nullptr;
    }
    os::HKEY key = nullptr;
    if (os::RegOpenKeyExW(os::HKEY_LOCAL_MACHINE, kKeyForReading, 0, os::KEY_ALL_ACCESS, &key) == os::ERROR_SUCCESS) {
        for (const Field& field : kFields) {
            os::RegDeleteValueW(key, field.name);
            os::RegDeleteKeyW(key, field.name);
        }
        os::RegFlushKey(key);
        os::RegCloseKey(key);
    }
    os::RegDeleteKeyW(os::HKEY_LOCAL_MACHINE, kKeyForReading);
}

bool settingsKeyExists()
{
    os::HKEY key = nullptr;
    if (os::RegOpenKeyExW(os::HKEY_LOCAL_MACHINE, kKeyForReading, 0, os::KEY_ALL_ACCESS, &key) != os::ERROR_SUCCESS) {
        return false;
    }
    os::RegCloseKey(key);
    return true;
}

namespace {

// The bytes are joined lowest first, whatever the byte order of the machine: 40 E2 01 00 gives
// 0x0001E240, which is 123456. Data of another length gives no value.
std::optional<int32_t> dwordOf(const os::HiveValue& value)
{
    if (value.data.size() != sizeof(int32_t)) return std::nullopt;
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(value.data[i]) << (8 * i);
    return static_cast<int32_t>(bits);
}

// The last value of the name among the values given that fits the record.
std::optional<int32_t> findIn(const std::vector<os::HiveValue>& values, const std::string& name)
{
    std::optional<int32_t> found;
    for (const os::HiveValue& value : values) {
        if (!os::Hive::sameName(value.name, name)) continue;
        // A later duplicate of the wrong size does not displace an earlier one that fits.
        if (std::optional<int32_t> number = dwordOf(value)) found = number;
    }
    return found;
}

// A value of the open store's key as readSettings takes it.
std::optional<int32_t> readFromKey(os::HKEY key, const wchar_t* name)
{
    int32_t value = 0;
    os::DWORD size = sizeof value;
    if (key == nullptr ||
        os::RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<os::BYTE*>(&value), &size) != os::ERROR_SUCCESS ||
        size != sizeof value) {
        return std::nullopt;
    }
    return value;
}

// Without an older hive, or without the key in it, there is simply no value.
std::optional<int32_t> readFromHive(os::Hive* hive, const std::string& name)
{
    if (hive == nullptr) return std::nullopt;
    if (os::HiveKey* key = hive->find(os::toUtf8(kKeyForReading))) {
        if (std::optional<int32_t> value = findIn(key->values, name)) return value;
    }
    return std::nullopt;
}

}  // namespace

bool straySettingsFound()
{
    for (const Field& field : kFields) {
        // The test is for presence, not for the number, so a stored 0 counts as found.
        if (findIn(os::strayHiveValues(), os::toUtf8(field.name))) return true;
    }
    return false;
}

std::vector<std::string> recoverSettings(Settings& record, os::Hive* older)
{
    constexpr size_t kCount = sizeof kFields / sizeof kFields[0];
    std::optional<int32_t> found[kCount];
    os::HKEY key = nullptr;
    if (os::RegOpenKeyExW(os::HKEY_LOCAL_MACHINE, kKeyForReading, 0, os::KEY_ALL_ACCESS, &key) != os::ERROR_SUCCESS) {
        // A null key makes readFromKey answer nothing, so the search goes on to the other sources.
        key = nullptr;
    }
    for (size_t i = 0; i < kCount; ++i) {
        const std::string name = os::toUtf8(kFields[i].name);
        // Each value is looked up on its own, and a later source is asked only if the earlier ones
        // lack it. One record may thus be pieced together from several sources.
        found[i] = readFromKey(key, kFields[i].name);
        if (!found[i]) found[i] = findIn(os::strayHiveValues(), name);
        if (!found[i]) found[i] = readFromHive(older, name);
    }
    if (key != nullptr) os::RegCloseKey(key);

    std::vector<std::string> missing;
    for (size_t i = 0; i < kCount; ++i) {
        if (!found[i]) missing.push_back(os::toUtf8(kFields[i].name));
    }
    // The list can be empty even here, as the other sources may have filled what the key lacked;
    // the note then gives no count.
    os::keepHiveAsDamaged(missing.empty() ? std::string("could not be read whole")
                                          : "lacks " + std::to_string(missing.size()) + " of its values");
    // Must come after the gathering above, since it deletes the values that were read from the
    // key.
    eraseSettings();
    // The baseline goes in first, so that the found values overwrite it and only the gaps keep it.
    fillBaseline(record);
    for (size_t i = 0; i < kCount; ++i) {
        if (found[i]) record.*kFields[i].value = *found[i];
    }
    // Every game won was played: a lost count of games played is at least that many.
    auto foundField = [&](int32_t Settings::*value) {
        for (size_t i = 0; i < kCount; ++i) {
            if (kFields[i].value == value) return found[i].has_value();
        }
        return false;
    };
    // With GamesPlayed lost and GamesWon found as 12, the baseline 0 is raised to 12. A
    // GamesPlayed that was found is left as read. The raised count is still listed as missing.
    if (!foundField(&Settings::GamesPlayed) && foundField(&Settings::GamesWon) && record.GamesPlayed < record.GamesWon) {
        record.GamesPlayed = record.GamesWon;
    }
    saveSettings(record);
    return missing;
}
