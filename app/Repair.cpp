// SPDX-License-Identifier: GPL-3.0-or-later
// The reinstall: the device's files put back, then a settings store or record file that cannot be
// read whole rebuilt from what it and the copy kept beside it (NAME.damaged) still hold.
#include "app/Repair.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <vector>

#include "cards/Random.h"
#include "game/RecordFile.h"
#include "platform/os/device.h"
#include "platform/os/hive.h"
#include "platform/os/hivefile.h"
#include "platform/os/savefailures.h"
#include "store/InstallFolder.h"
#include "store/Settings.h"

namespace {

constexpr const char* kSettingsKey = "SOFTWARE\\Vantrel Works\\Tolvane";

// The hive kept beside as registry.reg.damaged, when it is a plain file: its settings key, with the
// values whose key line was lost put back into it where the key lacks them.
std::optional<os::Hive> damagedHiveCopy()
{
    const std::string path = os::deviceRoot() + "/registry.reg.damaged";
    std::vector<uint8_t> bytes;
    bool cut = false;
    if (os::pathKind(path) != os::PathKind::File || !os::readFileStart(path, os::kLargestFile, &bytes, &cut)) {
        return std::nullopt;
    }
    os::HiveReading reading;
    os::Hive hive = os::Hive::parse(std::string(bytes.begin(), bytes.end()), &reading);
    os::HiveKey& key = hive.create(kSettingsKey);
    for (const os::HiveValue& stray : reading.strays) {
        if (os::Hive::findValue(key, stray.name) == nullptr) key.values.push_back(stray);
    }
    return hive;
}

void repairSettings(os::RepairReport* report)
{
    Settings record{};
    if (readSettings(record)) return;
    std::optional<os::Hive> older = damagedHiveCopy();
    os::HiveKey* olderKey = older ? older->find(kSettingsKey) : nullptr;
    const bool fromCopy = olderKey != nullptr && !olderKey->values.empty();
    if (!settingsKeyExists() && !straySettingsFound() && !fromCopy) {
        report->lost.push_back("the options and statistics: the registry holds none (the game starts with its first ones)");
        return;
    }
    // The baseline's fresh deal for a lost game number, as a first start would choose it.
    crt::srand(static_cast<uint32_t>(std::time(nullptr)));
    std::vector<std::string> missing = recoverSettings(record, fromCopy ? &*older : nullptr);
    report->restored.push_back(std::string("read back the options and statistics") +
                               (fromCopy ? " (with what registry.reg.damaged holds)" : ""));
    for (const std::string& name : missing) report->lost.push_back(name + " (it takes its first value)");
}

struct ReadRecords {
    bool there = false;
    RecordFileContents contents;
    std::string problem;  // why nothing could be read, when the file is there
};

ReadRecords readRecords(const std::string& path)
{
    ReadRecords read;
    const os::PathKind kind = os::pathKind(path);
    if (kind == os::PathKind::Missing) return read;
    read.there = true;
    std::vector<uint8_t> bytes;
    bool cut = false;
    if (kind != os::PathKind::File) {
        read.problem = "is " + os::describePathKind(kind) + ", which is not read";
    } else if (!os::readFileStart(path, os::kLargestFile, &bytes, &cut)) {
        read.problem = "cannot be read (" + os::describeFileError(errno) + ")";
    } else {
        read.contents = parseRecordFile(bytes.data(), bytes.size());
    }
    return read;
}

bool contains(const std::vector<int32_t>& numbers, int32_t number)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// The records of both: every win; the losses of neither won nor listed, the older ones first (a
// file lists its losses oldest first).
RecordFileContents merged(const RecordFileContents& older, const RecordFileContents& newer)
{
    RecordFileContents all;
    all.won = older.won;
    all.won.insert(all.won.end(), newer.won.begin(), newer.won.end());
    std::sort(all.won.begin(), all.won.end());
    all.won.erase(std::unique(all.won.begin(), all.won.end()), all.won.end());
    for (const std::vector<int32_t>* lost : {&older.lost, &newer.lost}) {
        for (int32_t number : *lost) {
            if (!std::binary_search(all.won.begin(), all.won.end(), number) && !contains(all.lost, number)) {
                all.lost.push_back(number);
            }
        }
    }
    return all;
}

void repairRecords(os::RepairReport* report)
{
    if (!readInstallFolder()) return;
    std::optional<std::string> path = os::hostPath(recordFilePath().c_str());
    if (!path) return;
    ReadRecords current = readRecords(*path);
    if (current.there && current.contents.wholeFile) return;
    if (current.there && !current.problem.empty()) {
        // A file that may not be read is the user's to open up; it is never written over.
        report->lost.push_back("the won and lost games: GamesWon.txt " + current.problem + " and is left as it is");
        return;
    }
    ReadRecords older = readRecords(*path + ".damaged");
    if (!current.there && !older.there) return;  // nothing played yet
    RecordFileContents records = merged(older.contents, current.contents);
    if (current.there && !current.contents.damage.empty()) {
        // Its records are in the file written anew; an older copy's are too, so it may go.
        os::keepDamagedCopy(*path, current.contents.damage);
        report->lost.push_back("what GamesWon.txt could not give back: it " + current.contents.damage);
    }
    if (older.there && !older.problem.empty()) report->lost.push_back("GamesWon.txt.damaged " + older.problem);
    int cause = 0;
    if (!os::writeFileAtomically(*path, encodeRecordFile(records.won, records.lost), &cause)) {
        report->lost.push_back("GamesWon.txt could not be written: " + os::describeFileError(cause));
        return;
    }
    report->restored.push_back("read back " + std::to_string(records.won.size()) + " won and " +
                               std::to_string(records.lost.size()) + " lost games into GamesWon.txt" +
                               (older.there && older.problem.empty() ? " (with what GamesWon.txt.damaged holds)" : ""));
}

}  // namespace

bool repairDevice(const std::string& root, const std::string& dataFolder, os::RepairReport* report, std::string* error)
{
    if (!os::reinstallDevice(root, dataFolder, report, error)) return false;
    if (report->freshDevice) return true;
    repairSettings(report);
    repairRecords(report);
    report->damagedHiveKept = os::hiveDamageKept();
    return true;
}
