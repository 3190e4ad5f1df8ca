// SPDX-License-Identifier: GPL-3.0-or-later
// The game in a real window under Xvfb, played with real key events: the frames a headless run of the
// same keys shows, Print Screen and F5, quitting with the records saved, focus loss and return, Back,
// a second start on the same device folder, the notice of an unsaved file, a scale too large for the
// screen and a missing sound device; and the drawn phone played with real mouse clicks, the window
// showing pixel for pixel the headless window picture, also for a click after the game slept on a
// still board, and its legends hidden by L from then on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "XSession.h"
#include "game/RecordFile.h"
#include "platform/os/png.h"
#include "platform/window/SkinArt.h"
#include "platform/window/WindowLayout.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

constexpr int kScale = 2;
constexpr int kWidth = 176;
constexpr int kHeight = 220;
constexpr int32_t kGameNumber = 1234;  // its first column ends in the ace of clubs
// Long enough for a slow machine running other tests beside this one; polled, never slept out.
constexpr milliseconds kPatience(90000);
constexpr const char* kInstallFolder = "IPSM/Program Files/Vantrel Works/Tolvane";

// One key of the game, by its name in a script and as the desktop keyboard sends it.
struct Keystroke {
    const char* script;
    const char* keyboard;
};

constexpr Keystroke kMoves[] = {
    {"3", "3"},            // the ace of clubs goes home; the cursor follows it
    {"down", "Down"},      {"left", "Left"}, {"left", "Left"},
    {"action", "Return"},  // picks up the four of diamonds
    {"right", "Right"},
    {"action", "space"},   // and puts it on the five of spades
    {"left", "Left"},
    {"1", "1"},            // the jack of diamonds to a free cell
};

using Frame565 = std::vector<uint16_t>;

uint16_t pack565(const uint8_t* rgb) { return uint16_t((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | (rgb[2] >> 3)); }

// The display's pixels back from a picture of it enlarged scale times: every block must be one
// colour. Compared as 5-6-5, the display's own format, whatever way the picture widened it.
std::optional<Frame565> displayPixels(const RgbFrame& picture, int scale, std::string* why)
{
    if (picture.width != kWidth * scale || picture.height != kHeight * scale) {
        *why = "the picture is " + std::to_string(picture.width) + " x " + std::to_string(picture.height);
        return std::nullopt;
    }
    Frame565 pixels(size_t(kWidth) * kHeight);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            uint16_t pixel = pack565(&picture.rgb[(size_t(y) * picture.width + x) * 3]);
            uint16_t& target = pixels[size_t(y / scale) * kWidth + size_t(x / scale)];
            if (x % scale == 0 && y % scale == 0) {
                target = pixel;
            } else if (target != pixel) {
                *why = "the enlargement is not whole at " + std::to_string(x) + ", " + std::to_string(y);
                return std::nullopt;
            }
        }
    }
    return pixels;
}

std::optional<RgbFrame> readPng(const std::string& path)
{
    RgbFrame frame;
    if (!os::readPngRgb(path, &frame.rgb, &frame.width, &frame.height)) return std::nullopt;
    return frame;
}

// Empty when the frames agree, else where they first differ and in how many pixels.
std::string difference(const Frame565& expected, const Frame565& actual)
{
    size_t count = 0, first = 0;
    for (size_t i = expected.size(); i-- > 0;) {
        if (expected[i] != actual[i]) {
            ++count;
            first = i;
        }
    }
    if (count == 0) return std::string();
    return std::to_string(count) + " pixels differ, the first at " + std::to_string(first % kWidth) + ", " +
           std::to_string(first / kWidth);
}

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string lowered(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The dword values of the game's key in a registry.reg hive.
std::map<std::string, uint32_t> gameValues(const std::string& hive)
{
    std::map<std::string, uint32_t> values;
    std::istringstream lines(hive);
    bool inKey = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inKey = lowered(line) == "[hkey_local_machine\\software\\vantrel works\\tolvane]";
            continue;
        }
        const std::string marker = "\"=dword:";
        size_t at = line.find(marker);
        if (!inKey || line.size() < 2 || line[0] != '"' || at == std::string::npos) continue;
        values[line.substr(1, at - 1)] = static_cast<uint32_t>(std::stoul(line.substr(at + marker.size()), nullptr, 16));
    }
    return values;
}

::testing::AssertionResult holdsTheGameValues(const std::string& hivePath)
{
    static const char* const kNames[] = {"MajorVersion", "MinorVersion", "CardBack", "AnimationSpeed",
                                         "SoundsOn", "AutoplayHomecells", "LongestStreak", "CurrentStreak",
                                         "GamesPlayed", "GamesWon", "GameNum"};
    std::map<std::string, uint32_t> values = gameValues(readText(hivePath));
    for (const char* name : kNames) {
        if (values.count(name) == 0) return ::testing::AssertionFailure() << hivePath << " has no " << name;
    }
    if (values["GameNum"] != uint32_t(kGameNumber)) {
        return ::testing::AssertionFailure() << "GameNum is " << values["GameNum"];
    }
    return ::testing::AssertionSuccess();
}

std::optional<RecordFileContents> readRecords(const std::string& path)
{
    std::string bytes = readText(path);
    if (bytes.empty()) return std::nullopt;
    RecordFileContents contents = parseRecordFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!contents.complete) return std::nullopt;
    return contents;
}

// The context switches of all the process's threads so far: each wake-up makes one.
uint64_t threadSwitches(pid_t pid)
{
    uint64_t switches = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                switches += std::stoull(line.substr(line.find(':') + 1));
            }
        }
    }
    return switches;
}

// Waits until no thread of the process has woken for the time: it sleeps, with no timer ticking.
bool fallsAsleep(pid_t pid, milliseconds quiet, milliseconds limit)
{
    uint64_t last = threadSwitches(pid);
    auto since = Clock::now();
    return pollUntil(
        [&] {
            const uint64_t now = threadSwitches(pid);
            if (now != last) {
                last = now;
                since = Clock::now();
            }
            return Clock::now() - since >= quiet;
        },
        limit);
}

// Whether the process holds a lock on the folder through one of its descriptors, as /proc shows it.
// Looking there takes no lock: a test that took the lock to try it would hold it for a moment, and a
// run that starts in that moment finds the folder busy and refuses.
bool holdsFolderLock(pid_t pid, const std::string& folder)
{
    std::error_code ec;
    const fs::path wanted = fs::canonical(folder, ec);
    const std::string process = "/proc/" + std::to_string(pid);
    for (fs::directory_iterator entry(process + "/fd", ec), end; !ec && entry != end; entry.increment(ec)) {
        std::error_code linkError;
        if (fs::read_symlink(entry->path(), linkError) != wanted) continue;
        std::ifstream info(process + "/fdinfo/" + entry->path().filename().string());
        for (std::string line; std::getline(info, line);) {
            if (line.rfind("lock:", 0) == 0 && line.find("FLOCK") != std::string::npos) return true;
        }
    }
    return false;
}

bool contains(const std::vector<int32_t>& numbers, int32_t number)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifndef FREECELL_HAVE_SDL
        GTEST_SKIP() << "this build has no desktop window (SDL2 was not found)";
#endif
        std::string pattern = (fs::temp_directory_path() / "freecell-desktop-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        for (const char* sub : {"home/.config", "home/Shots", "run"}) fs::create_directories(folder_ + "/" + sub);
        fs::permissions(folder_ + "/run", fs::perms::owner_all, fs::perm_options::replace);
        // Screenshots go where the desktop's user folders say.
        std::ofstream(folder_ + "/home/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Shots\"\n";

        session_ = std::make_unique<XSession>(folder_);
        std::string why;
        if (!session_->startServer(&why, screenSize())) GTEST_SKIP() << "no X server for the window: " << why;
        ASSERT_TRUE(session_->startWindowManager(&why)) << why;

        // One fresh device, set to deal a known game, copied for each run.
        ASSERT_EQ(runHeadless(folder_ + "/seed", "wait 100\n"), 0);
        std::string hivePath = folder_ + "/seed/registry.reg";
        std::string hive = readText(hivePath);
        size_t at = hive.find("\"GameNum\"=dword:");
        ASSERT_NE(at, std::string::npos) << hive;
        char number[16];
        std::snprintf(number, sizeof number, "%08x", static_cast<unsigned>(kGameNumber));
        hive.replace(at + 16, 8, number);
        std::ofstream(hivePath, std::ios::binary | std::ios::trunc) << hive;
    }

    // The X screen: room for the window the tests open.
    virtual std::string screenSize() const { return "1024x768x24"; }

    void TearDown() override
    {
        programs_.clear();  // before the display they live on
        session_.reset();
        if (HasFailure() || std::getenv("FREECELL_KEEP_TEST_FILES") != nullptr) {
            std::printf("The test's files (logs, frames) are kept in %s\n", folder_.c_str());
            return;
        }
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }

    std::string copyOfSeed(const std::string& name)
    {
        std::string device = folder_ + "/" + name;
        fs::copy(folder_ + "/seed", device, fs::copy_options::recursive);
        return device;
    }

    std::string installed(const std::string& device, const std::string& file) const
    {
        return device + "/" + kInstallFolder + "/" + file;
    }

    int runHeadless(const std::string& device, const std::string& script)
    {
        std::string scriptPath = folder_ + "/script-" + std::to_string(++scripts_) + ".txt";
        std::ofstream(scriptPath) << script;
        return runCommand({FREECELL_BINARY, "--headless", "--script", scriptPath, "--root", device},
                          environmentWith({}, {}), milliseconds(120000))
            .status;
    }

    // The headless frames of the given keys from the seed's deal: frame 0 is the dealt board, frame
    // k what the board shows after key k.
    std::vector<Frame565> referenceFrames(const std::vector<Keystroke>& keys, nlohmann::json* endState = nullptr)
    {
        std::string device = copyOfSeed("reference");
        std::string script = "wait 12000\nshot " + folder_ + "/reference-0.png\n";
        for (size_t k = 1; k <= keys.size(); ++k) {
            script += std::string("key ") + keys[k - 1].script + "\nwait 1000\nshot " + folder_ + "/reference-" +
                      std::to_string(k) + ".png\n";
        }
        script += "state " + folder_ + "/reference.json\n";
        EXPECT_EQ(runHeadless(device, script), 0);
        nlohmann::json state = nlohmann::json::parse(readText(folder_ + "/reference.json"), nullptr, false);
        if (state.is_discarded()) state = nlohmann::json::object();
        EXPECT_EQ(state["screenState"], 4) << "the reference run did not end in play";
        if (endState != nullptr) *endState = state;
        std::vector<Frame565> frames;
        for (size_t k = 0; k <= keys.size(); ++k) {
            std::string why;
            std::optional<RgbFrame> png = readPng(folder_ + "/reference-" + std::to_string(k) + ".png");
            std::optional<Frame565> pixels = png ? displayPixels(*png, 1, &why) : std::nullopt;
            EXPECT_TRUE(pixels) << "reference frame " << k << ": " << why;
            frames.push_back(pixels.value_or(Frame565(size_t(kWidth) * kHeight)));
        }
        return frames;
    }

    ChildProcess& startProgram(const std::vector<std::string>& arguments, const Environment& environment,
                               const std::string& log)
    {
        programs_.push_back(std::make_unique<ChildProcess>());
        EXPECT_TRUE(programs_.back()->start(arguments, environment, folder_ + "/" + log)) << arguments[0];
        return *programs_.back();
    }

    // The bare display by default, as these tests compare the window with the display's frames; the
    // side panel only when asked for.
    ChildProcess& startGame(const std::string& device, const std::string& log, const std::string& skin = "none",
                            const std::vector<std::string>& changedSettings = {}, int scale = kScale,
                            const std::string& panel = "off")
    {
        std::vector<std::string> settings = windowedGameSettings(folder_ + "/home", folder_ + "/run");
        settings.insert(settings.end(), extraSettings_.begin(), extraSettings_.end());
        for (const std::string& changed : changedSettings) {
            const std::string name = changed.substr(0, changed.find('=') + 1);
            settings.erase(std::remove_if(settings.begin(), settings.end(),
                                          [&](const std::string& s) { return s.rfind(name, 0) == 0; }),
                           settings.end());
            settings.push_back(changed);
        }
        return startProgram({FREECELL_BINARY, "--root", device, "--scale", std::to_string(scale), "--skin", skin,
                             "--panel", panel},
                            session_->environment(settings), log);
    }

    std::string windowName(const std::string& window) const
    {
        std::string name = session_->client({"xdotool", "getwindowname", window}).output;
        return name.substr(0, name.find('\n'));
    }

    // The first screenshot file that can be read, from the pictures folder.
    std::optional<RgbFrame> screenshotTaken()
    {
        std::optional<RgbFrame> screenshot;
        pollUntil(
            [&] {
                for (const auto& entry : fs::directory_iterator(folder_ + "/home/Shots")) {
                    screenshot = readPng(entry.path().string());
                    if (screenshot) return true;
                }
                return false;
            },
            kPatience);
        return screenshot;
    }

    // The one window titled Freecell, once the game has opened it.
    std::string windowOf(ChildProcess& game, const std::string& log)
    {
        std::vector<std::string> windows;
        bool found = pollUntil(
            [&] {
                windows = session_->windowsNamed("^Freecell$");
                return !windows.empty() || !game.running();
            },
            kPatience, milliseconds(200));
        EXPECT_TRUE(found && windows.size() == 1)
            << windows.size() << " windows; the game's output:\n" << readText(folder_ + "/" + log);
        return windows.size() == 1 ? windows[0] : std::string();
    }

    // Waits until the window shows the frame; on a time-out the last picture is kept for a look.
    ::testing::AssertionResult showsInTime(const std::string& window, const Frame565& expected,
                                           const std::string& name, milliseconds limit = kPatience)
    {
        std::string why = "no picture of the window";
        std::optional<RgbFrame> last;
        bool shown = pollUntil(
            [&] {
                last = session_->grab(window);
                if (!last) return false;
                std::optional<Frame565> pixels = displayPixels(*last, kScale, &why);
                if (pixels) why = difference(expected, *pixels);
                return pixels && why.empty();
            },
            limit, milliseconds(250));
        if (shown) return ::testing::AssertionSuccess();
        if (last) {
            std::string path = folder_ + "/window-" + name + ".png";
            Frame565 raw(last->rgb.size() / 3);
            for (size_t i = 0; i < raw.size(); ++i) raw[i] = pack565(&last->rgb[3 * i]);
            os::writePng565(path, raw.data(), last->width, last->height);
            why += " (the window's picture: " + path + ")";
        }
        return ::testing::AssertionFailure() << "the window does not show " << name << ": " << why;
    }

    // The game's window once it shows the dealt board, made active; nothing (with the reason as a
    // failure) when it never does.
    std::string dealtWindowOf(ChildProcess& game, const Frame565& dealt)
    {
        std::string window = windowOf(game, "game.log");
        if (window.empty()) return window;
        if (!session_->activate(window)) {
            ADD_FAILURE() << "the game's window could not be made active";
            return std::string();
        }
        ::testing::AssertionResult shown = showsInTime(window, dealt, "the dealt board");
        if (!shown) {
            ADD_FAILURE() << shown.message();
            return std::string();
        }
        return window;
    }

    std::string folder_;
    std::vector<std::string> extraSettings_;  // for the game's environment
    std::unique_ptr<XSession> session_;
    std::vector<std::unique_ptr<ChildProcess>> programs_;
    int scripts_ = 0;
};

TEST_F(DesktopWindow, KeysPlayAsInAHeadlessRunAndHashQuitsSavingTheRecords)
{
    const std::vector<Keystroke> keys(std::begin(kMoves), std::end(kMoves));
    nlohmann::json end;
    std::vector<Frame565> reference = referenceFrames(keys, &end);
    // The keys make real moves: home, column to column, to a free cell.
    ASSERT_EQ(end["homeCells"][0], nlohmann::json::parse(R"(["AC"])")) << end.dump();
    ASSERT_EQ(end["columns"][3].back(), "4D") << end.dump();
    ASSERT_EQ(end["freeCells"][0], "JD") << end.dump();

    std::string device = copyOfSeed("desktop");
    ChildProcess& game = startGame(device, "game.log");
    std::string window = dealtWindowOf(game, reference[0]);
    ASSERT_FALSE(window.empty());
    for (size_t k = 1; k <= keys.size(); ++k) {
        ASSERT_TRUE(session_->pressKeys({keys[k - 1].keyboard}));
        ASSERT_TRUE(showsInTime(window, reference[k], "frame " + std::to_string(k) + " (after " +
                                                          keys[k - 1].keyboard + ")"));
    }

    // Print Screen writes the display, enlarged like the window, into the pictures folder.
    ASSERT_TRUE(session_->pressKeys({"Print"}));
    std::optional<RgbFrame> screenshot;
    ASSERT_TRUE(pollUntil(
        [&] {
            for (const auto& entry : fs::directory_iterator(folder_ + "/home/Shots")) {
                screenshot = readPng(entry.path().string());
                if (screenshot) return true;
            }
            return false;
        },
        kPatience))
        << "no screenshot in " << folder_ << "/home/Shots";
    std::string why;
    std::optional<Frame565> shot = displayPixels(*screenshot, kScale, &why);
    ASSERT_TRUE(shot) << why;
    EXPECT_EQ(difference(reference.back(), *shot), "");

    // The hash key quits, saving the records anew.
    fs::remove(installed(device, "GamesWon.txt"));
    fs::remove(device + "/registry.reg");
    ASSERT_TRUE(session_->typeText("#"));
    EXPECT_EQ(game.waitForExit(kPatience), std::optional<int>(0)) << readText(folder_ + "/game.log");
    EXPECT_TRUE(readRecords(installed(device, "GamesWon.txt")));
    EXPECT_TRUE(holdsTheGameValues(device + "/registry.reg"));
}

TEST_F(DesktopWindow, FocusLostSavesTheRecordsAndFocusRegainedReloadsThemAndShowsTheBoard)
{
    std::vector<Frame565> reference = referenceFrames({});
    std::string device = copyOfSeed("desktop");
    ChildProcess& game = startGame(device, "game.log");
    std::string window = dealtWindowOf(game, reference[0]);
    ASSERT_FALSE(window.empty());

    // Another window takes the focus: the records are saved and the game stays where it is.
    const std::string records = installed(device, "GamesWon.txt");
    fs::remove(records);
    fs::remove(device + "/registry.reg");
    startProgram({"xmessage", "-title", "Another window", "Another window"}, session_->environment(),
                 "xmessage.log");
    std::vector<std::string> others;
    ASSERT_TRUE(pollUntil([&] { return !(others = session_->windowsNamed("^Another window$")).empty(); }, kPatience));
    ASSERT_TRUE(session_->activate(others[0]));
    ASSERT_TRUE(pollUntil([&] { return fs::exists(records) && fs::exists(device + "/registry.reg"); }, kPatience))
        << "the records were not saved when the focus went";
    EXPECT_EQ(session_->windowState(window), "Normal");
    EXPECT_TRUE(holdsTheGameValues(device + "/registry.reg"));

    // Records changed meanwhile are taken in when the focus comes back.
    std::vector<uint8_t> changed = encodeRecordNumbers(std::vector<int32_t>{1, 1, 4321, 777}.data(), 4);
    std::ofstream(records + ".new", std::ios::binary).write(reinterpret_cast<const char*>(changed.data()),
                                                            static_cast<std::streamsize>(changed.size()));
    fs::rename(records + ".new", records);
    ASSERT_TRUE(session_->activate(window));
    EXPECT_TRUE(showsInTime(window, reference[0], "the board on the focus's return"));

    // The quit saves what the game holds: the records it took in are among them.
    ASSERT_TRUE(session_->pressKeys({"F9"}));
    ASSERT_EQ(game.waitForExit(kPatience), std::optional<int>(0)) << readText(folder_ + "/game.log");
    std::optional<RecordFileContents> saved = readRecords(records);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(contains(saved->won, 4321));
    EXPECT_TRUE(contains(saved->lost, 777));
}

TEST_F(DesktopWindow, BackMinimisesSavingAndASecondStartBringsTheFirstBackAndEnds)
{
    std::vector<Frame565> reference = referenceFrames({});
    std::string device = copyOfSeed("desktop");
    ChildProcess& game = startGame(device, "game.log");
    std::string window = dealtWindowOf(game, reference[0]);
    ASSERT_FALSE(window.empty());

    const std::string records = installed(device, "GamesWon.txt");
    fs::remove(records);
    fs::remove(device + "/registry.reg");
    ASSERT_TRUE(session_->pressKeys({"Escape"}));
    ASSERT_TRUE(pollUntil(
        [&] {
            return session_->windowState(window) == "Iconic" && fs::exists(records) &&
                   fs::exists(device + "/registry.reg");
        },
        kPatience))
        << "Back did not minimise the window and save (state: " << session_->windowState(window) << ")";
    EXPECT_TRUE(holdsTheGameValues(device + "/registry.reg"));

    // The second copy hands over to the first and ends by itself.
    ChildProcess& second = startGame(device, "second.log");
    EXPECT_EQ(second.waitForExit(kPatience), std::optional<int>(0)) << readText(folder_ + "/second.log");
    EXPECT_TRUE(pollUntil(
        [&] { return session_->windowState(window) == "Normal" && session_->activeWindow() == window; }, kPatience))
        << "the first copy did not come to the front";
    EXPECT_EQ(session_->windowsNamed("^Freecell$").size(), 1u);
    EXPECT_TRUE(showsInTime(window, reference[0], "the board after coming back"));

    ASSERT_TRUE(session_->typeText("#"));
    EXPECT_EQ(game.waitForExit(kPatience), std::optional<int>(0)) << readText(folder_ + "/game.log");
}

// What Options' Done keeps is on the disk at once, not only when the window loses the focus or closes:
// a crash right after it loses nothing.
TEST_F(DesktopWindow, OptionsDoneIsKeptAtOnceAndOutlivesAKill)
{
    std::vector<Frame565> reference = referenceFrames({});
    std::string device = copyOfSeed("desktop");
    ChildProcess& game = startGame(device, "game.log");
    std::string window = dealtWindowOf(game, reference[0]);
    ASSERT_FALSE(window.empty());
    ASSERT_EQ(gameValues(readText(device + "/registry.reg"))["AnimationSpeed"], 6u);

    // The menu, Options, the animation speed one step faster, Done.
    ASSERT_TRUE(session_->pressKeys({"F2", "Down", "Down", "Down", "Down", "Return", "Down", "Right", "F1"}));
    EXPECT_TRUE(pollUntil([&] { return gameValues(readText(device + "/registry.reg"))["AnimationSpeed"] == 7u; },
                          kPatience))
        << "Done was not kept while the window kept the focus; " << readText(folder_ + "/game.log");
    ::kill(game.pid(), SIGKILL);
    EXPECT_EQ(game.waitForExit(kPatience), std::optional<int>(128 + SIGKILL));

    std::string after = folder_ + "/after.json";
    ASSERT_EQ(runHeadless(device, "wait 100\nstate " + after + "\n"), 0);
    nlohmann::json state = nlohmann::json::parse(readText(after), nullptr, false);
    EXPECT_EQ(state["animationSpeed"], 7) << readText(after);
}

// One run at a time on a device folder, whatever its kind: a headless run beside a window refuses at
// once, and so does a window beside a headless run.
TEST_F(DesktopWindow, AWindowAndAHeadlessRunNeverShareTheDeviceFolder)
{
    std::vector<Frame565> reference = referenceFrames({});
    std::string device = copyOfSeed("desktop");
    ChildProcess& game = startGame(device, "game.log");
    std::string window = dealtWindowOf(game, reference[0]);
    ASSERT_FALSE(window.empty());
    std::ofstream(folder_ + "/beside.txt") << "wait 100\n";
    CommandResult beside =
        runWithErrors({FREECELL_BINARY, "--headless", "--script", folder_ + "/beside.txt", "--root", device});
    EXPECT_EQ(beside.status, 1) << beside.output;
    EXPECT_NE(beside.output.find("the game already runs on the device folder " + device), std::string::npos)
        << beside.output;
    ASSERT_TRUE(session_->typeText("#"));
    ASSERT_EQ(game.waitForExit(kPatience), std::optional<int>(0)) << readText(folder_ + "/game.log");

    // A long script holds the folder while the window is started on it.
    std::string script = folder_ + "/long.txt";
    {
        std::ofstream out(script);
        for (int hour = 0; hour < 200; ++hour) out << "wait 3600000\n";
    }
    ChildProcess& headless = startProgram({FREECELL_BINARY, "--headless", "--script", script, "--root", device},
                                          environmentWith({}, {}), "headless.log");
    ASSERT_TRUE(pollUntil([&] { return holdsFolderLock(headless.pid(), device) || !headless.running(); }, kPatience));
    ASSERT_TRUE(headless.running()) << "the script ended before the window could be started beside it";
    ChildProcess& second = startGame(device, "second.log");
    EXPECT_EQ(second.waitForExit(kPatience), std::optional<int>(1)) << readText(folder_ + "/second.log");
    EXPECT_NE(readText(folder_ + "/second.log").find("the game already runs on " + device), std::string::npos)
        << readText(folder_ + "/second.log");
    EXPECT_TRUE(session_->windowsNamed("^Freecell$").empty());
    headless.stop();
}

// Print Screen is often the desktop's own key; F5 saves the same picture.
TEST_F(DesktopWindow, F5SavesTheScreenshotAndTheFirstUnsavedFileIsNoticedInTheTitle)
{
    std::vector<Frame565> reference = referenceFrames({});
    std::string device = copyOfSeed("desktop");
    const std::string records = installed(device, "GamesWon.txt");
    fs::remove(records);
    fs::create_directory(records);
    ChildProcess& game = startGame(device, "game.log");
    const std::string notice = "Freecell - Not saved (a folder is in its place): " + device;
    std::vector<std::string> noticed;
    ASSERT_TRUE(pollUntil([&] { return !(noticed = session_->windowsNamed("^Freecell - Not saved")).empty(); },
                          kPatience))
        << readText(folder_ + "/game.log");
    EXPECT_EQ(windowName(noticed[0]), notice);
    // The notice goes after a while, and a second failed save gives none.
    std::string window = windowOf(game, "game.log");
    ASSERT_EQ(window, noticed[0]);
    ASSERT_TRUE(session_->activate(window));
    ASSERT_TRUE(showsInTime(window, reference[0], "the dealt board"));
    ASSERT_TRUE(session_->pressKeys({"Escape"}));  // Back saves and minimises
    const std::string unsaved = "freecell: progress not saved: cannot write " + records + ": a folder is in its place\n";
    ASSERT_TRUE(pollUntil(
        [&] {
            std::string log = readText(folder_ + "/game.log");
            size_t first = log.find(unsaved);
            return first != std::string::npos && log.find(unsaved, first + 1) != std::string::npos;
        },
        kPatience))
        << readText(folder_ + "/game.log");
    EXPECT_EQ(windowName(window), "Freecell");

    ASSERT_TRUE(session_->activate(window));
    ASSERT_TRUE(showsInTime(window, reference[0], "the board after coming back"));
    ASSERT_TRUE(session_->pressKeys({"F5"}));
    std::optional<RgbFrame> screenshot = screenshotTaken();
    ASSERT_TRUE(screenshot) << "F5 saved no screenshot in " << folder_ << "/home/Shots";
    std::string why;
    std::optional<Frame565> shot = displayPixels(*screenshot, kScale, &why);
    ASSERT_TRUE(shot) << why;
    EXPECT_EQ(difference(reference[0], *shot), "");
    ASSERT_TRUE(session_->typeText("#"));
    EXPECT_EQ(game.waitForExit(kPatience), std::optional<int>(0)) << readText(folder_ + "/game.log");
}

TEST_F(DesktopWindow, AScaleLargerThanTheScreenIsReducedAndAMissingSoundDeviceIsOneLine)
{
    std::string device = copyOfSeed("desktop");
    // ALSA with a card that is not there: its library's complaints are what a machine without
    // sound shows.
    ChildProcess& game = startGame(device, "game.log", "none", {"SDL_AUDIODRIVER=alsa", "AUDIODEV=hw:99"}, 8);
    std::string window = windowOf(game, "game.log");
    ASSERT_FALSE(window.empty());
    std::string geometry = session_->client({"xdotool", "getwindowgeometry", window}).output;
    EXPECT_NE(geometry.find("Geometry: 528x660"), std::string::npos) << geometry;
    // The sound is sought once the first frame is out.
    const std::string silent = "freecell: no sound device, playing silently\n";
    EXPECT_TRUE(pollUntil([&] { return readText(folder_ + "/game.log").find(silent) != std::string::npos; }, kPatience));
    ::kill(game.pid(), SIGTERM);  // closes as the close button does, also on the splash
    EXPECT_EQ(game.waitForExit(kPatience), std::optional<int>(0)) << readText(folder_ + "/game.log");

    std::string log = readText(folder_ + "/game.log");
    EXPECT_NE(log.find("freecell: --scale 8 does not fit the screen ("), std::string::npos) << log;
    EXPECT_NE(log.find("usable); using 3\n"), std::string::npos) << log;
    size_t at = log.find(silent);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(silent, at + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("ALSA"), std::string::npos) << log;
}

// The game in progress is kept beside the device folder with each move: the next start, after the
// program was killed or the window closed, shows the same board, and undo and redo go through the
// whole history.
TEST_F(DesktopWindow, TheGameInProgressIsResumedAfterACrashOrAClose)
{
    const std::vector<Keystroke> keys(std::begin(kMoves), std::end(kMoves));
    std::vector<Frame565> reference = referenceFrames(keys);
    std::string device = copyOfSeed("desktop");
    const std::string kept = device + ".game-in-progress";
    {
        ChildProcess& game = startGame(device, "game.log");
        std::string window = dealtWindowOf(game, reference[0]);
        ASSERT_FALSE(window.empty());
        for (size_t k = 1; k <= keys.size(); ++k) {
            ASSERT_TRUE(session_->pressKeys({keys[k - 1].keyboard}));
            ASSERT_TRUE(showsInTime(window, reference[k], "frame " + std::to_string(k)));
        }
        ASSERT_TRUE(pollUntil([&] { return readText(kept).find("moves c0h0 c2c3:1 c2f0") != std::string::npos; }, kPatience))
            << readText(kept);
        ::kill(game.pid(), SIGKILL);
        game.waitForExit(kPatience);
    }
    EXPECT_FALSE(fs::exists(device + "/" + fs::path(kept).filename().string())) << "kept outside the phone's folder";

    // After the crash: the board as it was, then undone move by move back to the deal.
    {
        ChildProcess& game = startGame(device, "resumed.log");
        std::string window = windowOf(game, "resumed.log");
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(session_->activate(window));
        ASSERT_TRUE(showsInTime(window, reference.back(), "the game resumed"));
        // Each undone move leaves the cursor on its source, where the player had it before the move.
        for (const auto& [key, frame] : {std::pair{"7", 8}, std::pair{"ctrl+z", 4}, std::pair{"7", 0}}) {
            ASSERT_TRUE(session_->pressKeys({key}));
            ASSERT_TRUE(showsInTime(window, reference[frame], std::string("undone by ") + key));
        }
        ::kill(game.pid(), SIGTERM);  // as the close button
        EXPECT_EQ(game.waitForExit(kPatience), std::optional<int>(0)) << readText(folder_ + "/resumed.log");
    }

    // After the close: the deal with its moves still to be redone.
    ChildProcess& game = startGame(device, "again.log");
    std::string window = windowOf(game, "again.log");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(session_->activate(window));
    ASSERT_TRUE(showsInTime(window, reference[0], "the deal, every move undone"));
    // A redone move glides again and leaves the cursor on its destination.
    for (int frame : {1, 7, 9}) {
        ASSERT_TRUE(session_->pressKeys({"9"}));
        ASSERT_TRUE(showsInTime(window, reference[frame], "redone up to frame " + std::to_string(frame)));
    }
    ASSERT_TRUE(session_->typeText("#"));
    EXPECT_EQ(game.waitForExit(kPatience), std::optional<int>(0)) << readText(folder_ + "/again.log");
}

// The window with the drawn phone, on a screen with room for it at the tests' scale.
class DesktopPhone : public DesktopWindow {
protected:
    std::string screenSize() const override { return "1280x1024x24"; }

    // The headless window pictures of the clicks (window points) on the seed's deal: picture 0 the
    // dealt board, picture k after click k; a drag from one display point to another at the end.
    std::vector<RgbFrame> referencePictures(const std::vector<std::pair<int, int>>& clicks,
                                            const std::pair<int, int>* dragFrom, const std::pair<int, int>* dragTo,
                                            const std::string& panel = "off")
    {
        std::string device = copyOfSeed("reference-phone");
        auto picture = [&](size_t k) { return folder_ + "/phone-" + std::to_string(k) + ".png"; };
        std::string script = "wait 12000\nshot-window " + picture(0) + "\n";
        for (size_t k = 1; k <= clicks.size(); ++k) {
            script += "click " + std::to_string(clicks[k - 1].first) + " " + std::to_string(clicks[k - 1].second) +
                      "\nwait 1000\nshot-window " + picture(k) + "\n";
        }
        if (dragFrom != nullptr) {
            auto at = [](const std::pair<int, int>& p) { return std::to_string(p.first) + " " + std::to_string(p.second); };
            script += "pointer down " + at(*dragFrom) + "\nwait 200\npointer move " + at(*dragTo) + "\nwait 200\n" +
                      "pointer up " + at(*dragTo) + "\nwait 1000\nshot-window " + picture(clicks.size() + 1) + "\n";
        }
        std::string scriptPath = folder_ + "/phone-script.txt";
        std::ofstream(scriptPath) << script;
        EXPECT_EQ(runCommand({FREECELL_BINARY, "--headless", "--script", scriptPath, "--root", device, "--scale",
                              std::to_string(kScale), "--skin", "phone", "--panel", panel},
                             environmentWith({}, {}), milliseconds(120000))
                      .status,
                  0);
        std::vector<RgbFrame> pictures;
        for (size_t k = 0; k <= clicks.size() + (dragFrom != nullptr ? 1 : 0); ++k) {
            std::optional<RgbFrame> png = readPng(picture(k));
            EXPECT_TRUE(png) << picture(k);
            pictures.push_back(png.value_or(RgbFrame{}));
        }
        return pictures;
    }

    // Waits until the window shows exactly the picture.
    ::testing::AssertionResult showsPictureInTime(const std::string& window, const RgbFrame& expected,
                                                  const std::string& name)
    {
        std::string why = "no picture of the window";
        std::optional<RgbFrame> last;
        bool shown = pollUntil(
            [&] {
                last = session_->grab(window);
                if (!last) return false;
                if (last->width != expected.width || last->height != expected.height) {
                    why = "the window is " + std::to_string(last->width) + " x " + std::to_string(last->height);
                    return false;
                }
                size_t differing = 0;
                for (size_t i = 0; i < expected.rgb.size(); i += 3) {
                    differing += !std::equal(&expected.rgb[i], &expected.rgb[i] + 3, &last->rgb[i]);
                }
                why = std::to_string(differing) + " pixels differ";
                return differing == 0;
            },
            kPatience, milliseconds(250));
        if (shown) return ::testing::AssertionSuccess();
        if (last) {
            std::string path = folder_ + "/window-" + name + ".png";
            std::vector<uint16_t> raw(last->rgb.size() / 3);
            for (size_t i = 0; i < raw.size(); ++i) raw[i] = pack565(&last->rgb[3 * i]);
            os::writePng565(path, raw.data(), last->width, last->height);
            why += " (the window's picture: " + path + ")";
        }
        return ::testing::AssertionFailure() << "the window does not show " << name << ": " << why;
    }
};

// The same, sent through the window's surface and through a renderer.
class DesktopPhoneOutput : public DesktopPhone, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        extraSettings_ = {std::string("FREECELL_OUTPUT=") + GetParam()};
        DesktopPhone::SetUp();
    }
};

TEST_P(DesktopPhoneOutput, MouseClicksOnTheDrawnKeysPlayAsTheKeysAndTheWindowIsTheHeadlessPicture)
{
    const window::WindowLayout layout = window::windowLayout(kScale, window::Skin::Phone);
    auto centre = [&](const char* name) {
        for (const window::KeyArea& a : layout.keys) {
            if (std::string(a.key->name) == name) return std::pair<int, int>{a.box.x + a.box.width / 2, a.box.y + a.box.height / 2};
        }
        ADD_FAILURE() << "no drawn key " << name;
        return std::pair<int, int>{0, 0};
    };
    std::vector<std::pair<int, int>> clicks;
    for (const Keystroke& k : kMoves) clicks.push_back(centre(k.script));
    // Then the five of spades and the four of diamonds dragged onto the six of diamonds (display points).
    const std::pair<int, int> from{5 + 21 * 3 + 10, 56 + 13 * 5 + 20}, to{5 + 21 * 2 + 10, 150};
    std::vector<RgbFrame> reference = referencePictures(clicks, &from, &to);
    ASSERT_EQ(reference[0].width, layout.width);

    std::string device = copyOfSeed("desktop");
    ChildProcess& game = startGame(device, "game.log", "phone");
    std::string window = windowOf(game, "game.log");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(session_->activate(window));
    ASSERT_TRUE(showsPictureInTime(window, reference[0], "the dealt board"));
    for (size_t k = 1; k <= clicks.size(); ++k) {
        ASSERT_TRUE(session_->click(window, clicks[k - 1].first, clicks[k - 1].second));
        ASSERT_TRUE(showsPictureInTime(window, reference[k], "picture " + std::to_string(k) + " (after a click on " +
                                                                 kMoves[k - 1].script + ")"));
    }
    auto windowPoint = [&](const std::pair<int, int>& p) {
        return std::pair<int, int>{layout.display.x + kScale * p.first + 1, layout.display.y + kScale * p.second + 1};
    };
    const std::pair<int, int> a = windowPoint(from), b = windowPoint(to);
    ASSERT_TRUE(session_->drag(window, a.first, a.second, b.first, b.second));
    ASSERT_TRUE(showsPictureInTime(window, reference.back(), "the board after the drag"));

    // F11: the whole screen, the picture at the largest whole scale that fits it (2 on this screen)
    // in the middle of black; F11 again: the window as it was.
    const int screenWidth = 1280, screenHeight = 1024;
    RgbFrame full{screenWidth, screenHeight, std::vector<uint8_t>(size_t(screenWidth) * screenHeight * 3, 0)};
    const int left = (screenWidth - layout.width) / 2, top = (screenHeight - layout.height) / 2;
    for (int y = 0; y < layout.height; ++y) {
        std::copy_n(&reference.back().rgb[size_t(y) * layout.width * 3], size_t(layout.width) * 3,
                    &full.rgb[(size_t(top + y) * screenWidth + left) * 3]);
    }
    ASSERT_TRUE(session_->pressKeys({"F11"}));
    ASSERT_TRUE(showsPictureInTime(window, full, "full screen"));
    ASSERT_TRUE(session_->pressKeys({"F11"}));
    ASSERT_TRUE(showsPictureInTime(window, reference.back(), "the window after full screen"));

    ASSERT_TRUE(session_->click(window, centre("hash").first, centre("hash").second));
    EXPECT_EQ(game.waitForExit(kPatience), std::optional<int>(0)) << readText(folder_ + "/game.log");
}

// On a screen of 1600 x 1200 with nothing asked for: the phone held sideways at scale 4, as the headless
// run for that screen shows it; resized to 1200 x 1000, the window takes the layout that fits that
// best (the sideways phone at 3), centred on black.
class DesktopLayout : public DesktopPhone {
protected:
    std::string screenSize() const override { return "1600x1200x24"; }

    RgbFrame headlessPicture(const std::string& screen)
    {
        const std::string device = copyOfSeed("reference-" + screen), picture = folder_ + "/layout-" + screen + ".png";
        const std::string scriptPath = folder_ + "/layout-" + screen + ".txt";
        std::ofstream(scriptPath) << "wait 12000\nshot-window " << picture << "\n";
        EXPECT_EQ(runCommand({FREECELL_BINARY, "--headless", "--script", scriptPath, "--root", device, "--screen", screen,
                              "--panel", "off"},
                             environmentWith({}, {}), milliseconds(120000))
                      .status,
                  0);
        std::optional<RgbFrame> png = readPng(picture);
        EXPECT_TRUE(png) << picture;
        return png.value_or(RgbFrame{});
    }
};

TEST_F(DesktopLayout, TheDefaultWindowShowsTheDisplayLargestAndAResizedOneTakesTheLayoutThatFitsIt)
{
    const RgbFrame opened = headlessPicture("1600x1200");
    EXPECT_EQ(opened.width, 1320) << "the sideways phone at scale 4";
    // The resized window has no frame to leave room for: the headless screen of its size and a frame.
    const RgbFrame resized = headlessPicture("1200x1048");
    EXPECT_EQ(resized.width, 990) << "the sideways phone at scale 3";

    std::string device = copyOfSeed("desktop");
    ChildProcess& game = startProgram({FREECELL_BINARY, "--root", device, "--panel", "off"},
                                      session_->environment(windowedGameSettings(folder_ + "/home", folder_ + "/run")),
                                      "game.log");
    std::string window = windowOf(game, "game.log");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(session_->activate(window));
    ASSERT_TRUE(showsPictureInTime(window, opened, "the default layout"));

    ASSERT_EQ(session_->client({"xdotool", "windowsize", "--sync", window, "1200", "1000"}).status, 0);
    RgbFrame centred{1200, 1000, std::vector<uint8_t>(size_t(1200) * 1000 * 3, 0)};
    const int left = (1200 - resized.width) / 2, top = (1000 - resized.height) / 2;
    for (int y = 0; y < resized.height; ++y) {
        std::copy_n(&resized.rgb[size_t(y) * resized.width * 3], size_t(resized.width) * 3,
                    &centred.rgb[(size_t(top + y) * 1200 + left) * 3]);
    }
    ASSERT_TRUE(showsPictureInTime(window, centred, "the layout of the resized window"));
    ::kill(game.pid(), SIGTERM);
    EXPECT_EQ(game.waitForExit(kPatience), std::optional<int>(0)) << readText(folder_ + "/game.log");
}

INSTANTIATE_TEST_SUITE_P(Outputs, DesktopPhoneOutput, ::testing::Values("surface", "renderer"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(DesktopPhone, TheSolverPanelTakesItsKeysAndClicksAndKeepsWinnableDealsOnly)
{
    const window::WindowLayout layout = window::windowLayout(kScale, window::Skin::Phone, true);
    auto onPanel = [&](int x, int y) { return std::pair<int, int>{layout.panel.x + x * kScale, layout.panel.y + y * kScale}; };
    // Headless, Hint and then the Winnable deals only box are clicked.
    const std::vector<std::pair<int, int>> clicks = {onPanel(20, 100), onPanel(12, 190)};
    std::vector<RgbFrame> reference = referencePictures(clicks, nullptr, nullptr, "on");
    ASSERT_EQ(reference[0].width, layout.width);

    std::string device = copyOfSeed("desktop");
    ChildProcess& game = startGame(device, "game.log", "phone", {}, kScale, "on");
    std::string window = windowOf(game, "game.log");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(session_->activate(window));
    // The worker's verdict, soon after the deal.
    ASSERT_TRUE(showsPictureInTime(window, reference[0], "the dealt board beside the panel"));
    ASSERT_TRUE(session_->pressKeys({"h"}));
    ASSERT_TRUE(showsPictureInTime(window, reference[1], "the hint's marks after H"));
    ASSERT_TRUE(session_->click(window, clicks[1].first, clicks[1].second));
    ASSERT_TRUE(showsPictureInTime(window, reference[2], "the box ticked by the mouse"));
    EXPECT_NE(readText(folder_ + "/home/.config/tolvane-freecell/desktop.conf").find("winnable-deals-only=true\n"),
              std::string::npos);

    ASSERT_TRUE(session_->typeText("#"));
    EXPECT_EQ(game.waitForExit(kPatience), std::optional<int>(0)) << readText(folder_ + "/game.log");
}

// A still board sleeps, the panel's worker too, and the sound device closes; a click on a card
// after a long sleep is answered with the headless picture of the same click, and the game sleeps
// again.
TEST_F(DesktopPhone, AStillBoardSleepsAndAClickAfterTheSleepIsAnsweredAsHeadless)
{
    const window::WindowLayout layout = window::windowLayout(kScale, window::Skin::Phone, true);
    // The bottom card of the first column, picked up by the click.
    const std::pair<int, int> card{layout.display.x + kScale * 15, layout.display.y + kScale * 150};
    std::vector<RgbFrame> reference = referencePictures({card}, nullptr, nullptr, "on");
    ASSERT_EQ(reference[0].width, layout.width);
    ASSERT_NE(reference[0].rgb, reference[1].rgb);

    std::string device = copyOfSeed("desktop");
    ChildProcess& game = startGame(device, "game.log", "phone", {}, kScale, "on");
    std::string window = windowOf(game, "game.log");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(session_->activate(window));
    ASSERT_TRUE(showsPictureInTime(window, reference[0], "the dealt board beside the panel"));
    // No thread wakes for seconds: the loop, the panel's worker and the sound device all rest.
    const milliseconds quiet(3000);
    ASSERT_TRUE(fallsAsleep(game.pid(), quiet, kPatience)) << "the game never slept on the dealt board";
    ASSERT_TRUE(session_->click(window, card.first, card.second));
    ASSERT_TRUE(showsPictureInTime(window, reference[1], "the card picked up after the sleep"));
    EXPECT_TRUE(fallsAsleep(game.pid(), quiet, kPatience)) << "the game did not sleep again after the click";

    ASSERT_TRUE(session_->typeText("#"));
    EXPECT_EQ(game.waitForExit(kPatience), std::optional<int>(0)) << readText(folder_ + "/game.log");
}

TEST_F(DesktopPhone, LHidesTheLegendsAndTheNextStartOpensWithoutThem)
{
    const window::WindowLayout layout = window::windowLayout(kScale, window::Skin::Phone);
    const RgbFrame withLegends = referencePictures({}, nullptr, nullptr)[0];
    ASSERT_EQ(withLegends.width, layout.width);
    // The same picture with the phone's bare body where the legends lie (no key is lit).
    window::SkinArt art;
    std::string error;
    ASSERT_TRUE(window::loadSkinArt(FREECELL_SOURCE_DIR "/data", &art, &error)) << error;
    RgbFrame withoutLegends = withLegends;
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) {
            const size_t at = size_t(y / kScale) * art.phone.body.width + x / kScale;
            if (layout.display.contains(x, y) || (art.phone.legends.pixels[at] >> 24) == 0) continue;
            const uint32_t c = art.phone.body.pixels[at];
            uint8_t* out = &withoutLegends.rgb[(size_t(y) * layout.width + x) * 3];
            out[0] = uint8_t(c >> 16), out[1] = uint8_t(c >> 8), out[2] = uint8_t(c);
        }
    }
    ASSERT_NE(withoutLegends.rgb, withLegends.rgb);

    std::string device = copyOfSeed("desktop");
    ChildProcess& game = startGame(device, "game.log", "phone");
    std::string window = windowOf(game, "game.log");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(session_->activate(window));
    ASSERT_TRUE(showsPictureInTime(window, withLegends, "the dealt board with the legends"));
    ASSERT_TRUE(session_->pressKeys({"l"}));
    ASSERT_TRUE(showsPictureInTime(window, withoutLegends, "the board without the legends after L"));
    EXPECT_NE(readText(folder_ + "/home/.config/tolvane-freecell/desktop.conf").find("legends=off\n"),
              std::string::npos);
    ASSERT_TRUE(session_->typeText("#"));
    ASSERT_EQ(game.waitForExit(kPatience), std::optional<int>(0)) << readText(folder_ + "/game.log");

    ChildProcess& again = startGame(device, "again.log", "phone");
    window = windowOf(again, "again.log");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(session_->activate(window));
    EXPECT_TRUE(showsPictureInTime(window, withoutLegends, "the board without the legends at the next start"));
    ASSERT_TRUE(session_->typeText("#"));
    EXPECT_EQ(again.waitForExit(kPatience), std::optional<int>(0)) << readText(folder_ + "/again.log");
}

}  // namespace
