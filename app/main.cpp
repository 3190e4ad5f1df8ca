// SPDX-License-Identifier: GPL-3.0-or-later
// The freecell program: reads the command line, picks the desktop or the scripted backend, opens the
// device folder and starts the phone shell.
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/DesktopSettings.h"
#include "app/GameJournal.h"
#include "app/MainLoop.h"
#include "app/ProgressKeeper.h"
#include "app/Repair.h"
#include "app/Shell.h"
#include "app/SolverPanelHost.h"
#include "app/StateReport.h"
#include "assist/GameVerdict.h"
#include "assist/SolveCommands.h"
#include "game/DealListing.h"
#include "game/PlayedGame.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/os/device.h"
#include "platform/os/devicelock.h"
#include "platform/os/install.h"
#include "platform/os/messages.h"
#include "platform/window/LayoutChoice.h"
#include "platform/window/SkinArt.h"
#include "platform/window/WindowLayout.h"
#include "screens/Application.h"
#ifdef FREECELL_HAVE_SDL
#include "platform/sdl/SdlBackend.h"
#endif

namespace {

// Turns the command line into one run of the program and its exit code. main answers the short
// requests first, such as usage, repair or solving, and only then starts a game through
// runHeadless or runDesktop. Both of these prepare a backend completely, install it, open the
// device folder and enter WinMain, in that order, and leave a finished game through
// os::ExitProcess instead of returning. A command line that cannot be parsed ends here with code
// 2.
[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "freecell: %s\n", message.c_str());
    std::exit(2);
}

CommandLine parse(int argc, char** argv)
{
    CommandLine line;
    std::string error;
    if (!parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), &line, &error)) fail(error);
    // A headless run keeps its empty root: runHeadless takes that as the wish for a temporary
    // device, so the player's own folder is not touched.
    if (line.root.empty() && !line.headless) line.root = os::defaultDeviceRoot();
    return line;
}

// The script is read whole before the run; no script a person or a program writes comes near this,
// and a larger one (or an endless stream such as /dev/zero) is refused rather than read.
constexpr size_t kLargestScript = 16 * 1024 * 1024;

[[noreturn]] void scriptProblem(const std::string& what)
{
    std::fprintf(stderr, "freecell: %s\n", what.c_str());
    std::exit(2);
}

std::string readScript(const std::string& path)
{
    std::error_code ec;
    if (path != "-" && std::filesystem::is_directory(path, ec)) scriptProblem("cannot read the script " + path + ": it is a folder");
    std::FILE* in = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        std::string cause = std::strerror(errno);
        cause[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(cause[0])));
        scriptProblem("cannot read the script " + path + ": " + cause);
    }
    std::string text;
    char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
        text.append(chunk, got);
        if (text.size() > kLargestScript) {
            scriptProblem("the script " + (path == "-" ? std::string("on standard input") : path) + " is larger than " +
                          std::to_string(kLargestScript / (1024 * 1024)) + " MiB, the most a script may hold");
        }
    }
    const bool failed = std::ferror(in) != 0;
    if (in != stdin) std::fclose(in);
    if (failed) scriptProblem("cannot read the script " + path);
    return text;
}

std::string makeTemporaryDevice()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X's in place, so the string must
    // be writable, and afterwards it holds the real folder's name.
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/freecell-device-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "freecell: cannot make a temporary device folder\n");
        std::exit(1);
    }
    return pattern;
}

// A headless run or a reinstall holds the device folder's lock while it uses it; one that finds
// another run there (a window, or another script) refuses at once.
void lockDeviceOrExit(const std::string& root, const char* remedy)
{
    if (os::lockDeviceFolder(root) != os::FolderLock::Busy) return;
    std::fprintf(stderr, "freecell: %s\n", os::deviceFolderBusy(root, remedy).c_str());
    os::ExitProcess(1);
}

// Call it after the backend is installed, as both game runs do; its failures leave through
// os::ExitProcess with code 1. A missing data folder alone is no failure here if the device was
// set up before.
void openDeviceOrExit(const std::string& root)
{
    std::string error;
    std::string data = os::findDataFolder();
    // A fresh device without its files would never be set up again: refuse to make it.
    if (data.empty() && os::isFreshDevice(root)) {
        std::fprintf(stderr, "freecell: cannot find the program's data folder to set up the device %s\n", root.c_str());
        os::ExitProcess(1);
    }
    if (!os::openDevice(root, data, &error)) {
        std::fprintf(stderr, "freecell: %s\n", error.c_str());
        os::ExitProcess(1);
    }
}

// Repairs the device and says what it did.
int runReinstall(const std::string& root)
{
    os::installBackend(new headless::HeadlessBackend({}, 100000));
    std::string reason;
    if (os::examineDeviceFolder(root, &reason) == os::DeviceFolder::Device) {
        lockDeviceOrExit(root, "end the game, then repair its folder");
    }
    os::RepairReport report;
    std::string error;
    if (!repairDevice(root, os::findDataFolder(), &report, &error)) {
        std::fprintf(stderr, "freecell: %s\n", error.c_str());
        return 1;
    }
    std::fputs(os::repairSummary(os::deviceRoot(), report).c_str(), stdout);
    return 0;
}

// The phones' art from the program's data folder; without it the window shows the bare display.
std::shared_ptr<const window::SkinArt> skinArt(window::Skin skin)
{
    if (skin == window::Skin::None) return nullptr;
    auto art = std::make_shared<window::SkinArt>();
    std::string error;
    if (!window::loadSkinArt(os::findDataFolder(), art.get(), &error)) {
        std::fprintf(stderr, "freecell: %s; the window shows the bare display\n", error.c_str());
        return nullptr;
    }
    return art;
}

// The layout for --screen, as the desktop chooses it there: what the line asks for kept.
window::LayoutChoice layoutForScreen(const CommandLine& line, bool haveArt)
{
    window::LayoutWish wish;
    if (line.skinGiven) wish.skin = line.skin;
    wish.scale = line.scale;
    wish.panel = line.panel;
    wish.haveArt = haveArt;
    wish.frameHeight = window::WINDOW_FRAME_ALLOWANCE;
    return window::chooseLayout(wish, line.screenWidth, line.screenHeight);
}

// Without --screen: the scale and skin given (scale 1 and the phone by default), the panel only when asked for.
window::LayoutChoice layoutAsGiven(const CommandLine& line)
{
    window::LayoutChoice choice;
    choice.scale = line.scale > 0 ? line.scale : 1;
    choice.skin = line.skin;
    if (line.panel.value_or(false)) choice.panel = os::PanelForm::Beside;
    return choice;
}

int runHeadless(const CommandLine& line)
{
    std::vector<headless::ScriptLine> script;
    std::string error;
    if (!headless::parseScript(readScript(line.script), &script, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    auto* backend = new headless::HeadlessBackend(std::move(script), static_cast<os::DWORD>(line.clockStart));
    backend->endWithScript();
    std::string root = line.root;
    if (root.empty()) {
        root = makeTemporaryDevice();
        backend->removeAtExit(root);
    }
    backend->setStateWriter([] { return gameStateJson(runningGame()); });
    backend->setAssistWriter([] {
        // Computed at once, on the game's thread, from the deal and the moves made: the limits are counted,
        // so the answer is the same each run, and the line held the one the panel holds.
        const Application* app = runningGame();
        return assist::gameVerdictJson(
            assist::judgeGame(app != nullptr ? rules::playedGameOf(app->game) : rules::PlayedGame{}));
    });
    backend->setJournalOpener([](const std::string& file) {
        installGameJournal(std::make_unique<GameJournal>(fileGameStore(file)));
    });
    std::shared_ptr<const window::SkinArt> art = skinArt(line.skinGiven ? line.skin : window::Skin::Phone);
    const window::LayoutChoice layout = line.screenWidth > 0 ? layoutForScreen(line, art != nullptr) : layoutAsGiven(line);
    if (!layout.note.empty()) std::fprintf(stderr, "freecell: %s\n", layout.note.c_str());
    backend->setWindow(layout.scale, layout.skin, art, layout.panel);
    if (layout.panel) {
        // Headless, the panel's verdict is judged when its picture or one of its buttons is asked for,
        // and the run keeps nothing outside its device folder.
        installSolverPanel(std::make_unique<SolverPanelHost>(false, nullptr));
        backend->setPanelPainter([] { solverPanel()->paint(); });
    }
    os::installBackend(backend);
    // The lock is taken before a device is read; a fresh one is locked once it is set up.
    std::string reason;
    const bool existing = os::examineDeviceFolder(root, &reason) == os::DeviceFolder::Device;
    const char* remedy = "give this run a folder of its own with --root";
    if (existing) lockDeviceOrExit(root, remedy);
    openDeviceOrExit(root);
    if (!existing) lockDeviceOrExit(root, remedy);
    WinMain();
    os::ExitProcess(0);
}

int runDesktop(const CommandLine& line)
{
#ifdef FREECELL_HAVE_SDL
    DesktopOptions options;
    options.scale = line.scale;
    options.skin = line.skinGiven ? std::optional<window::Skin>(line.skin) : std::nullopt;
    options.art = skinArt(line.skinGiven ? line.skin : window::Skin::Phone);
    options.deviceRoot = line.root;
    options.panel = line.panel;
    const std::string settingsPath = desktopSettingsPath();
    options.legends = loadDesktopSettings(settingsPath).legendsShown;
    options.legendsChanged = [settingsPath](bool shown) {
        std::string error;
        if (!changeDesktopSettings(settingsPath, [&](DesktopSettings& s) { s.legendsShown = shown; }, &error)) {
            std::fprintf(stderr, "freecell: %s\n", error.c_str());
        }
    };
    // The game in progress is resumed at the next start, beside the device folder.
    installGameJournal(std::make_unique<GameJournal>(fileGameStore(gameFileBeside(line.root))));
    // The live verdict's worker waits unused when the window has no room for the panel.
    if (line.panel.value_or(true)) {
        installSolverPanel(std::make_unique<SolverPanelHost>(true, desktopSettingsFile(settingsPath)));
    }
    std::string error;
    std::unique_ptr<os::Backend> backend = makeDesktopBackend(options, &error);
    if (!backend) {
        std::fprintf(stderr, "freecell: %s\n", error.c_str());
        return 1;
    }
    os::installBackend(backend.release());
    keepProgressAsItChanges();
    // A copy already running on the device is asked to the front before this one reads the folder;
    // the first copy holds the folder from here on (a fresh folder once it is set up).
    std::string reason;
    if (os::examineDeviceFolder(line.root, &reason) == os::DeviceFolder::Device && os::backend().otherCopyRunning()) {
        WinMain();
        os::ExitProcess(0);
    }
    openDeviceOrExit(line.root);
    WinMain();
    os::ExitProcess(0);
#else
    (void)line;
    std::fprintf(stderr, "freecell: this build has no desktop window (SDL2 was not found); use --headless\n");
    return 1;
#endif
}

}  // namespace

int main(int argc, char** argv)
{
    CommandLine line = parse(argc, argv);
    if (line.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("freecell %s\n", FREECELL_VERSION);
        return 0;
    }
    if (line.reinstall) return runReinstall(line.root);
    if (line.printLayout) {
        const window::LayoutChoice layout = line.screenWidth > 0 ? layoutForScreen(line, true) : layoutAsGiven(line);
        std::printf("%s\n", window::layoutJson(window::layoutOf(layout)).c_str());
        return 0;
    }
    if (line.printDeal >= 0) {
        std::fputs(dealListing(static_cast<int32_t>(line.printDeal)).c_str(), stdout);
        return 0;
    }
    if (line.solve >= 0) return assist::solveDealCommand(static_cast<int32_t>(line.solve));
    if (!line.solveBoard.empty()) return assist::solveBoardCommand(line.solveBoard);
    if (line.rangeFirst >= 0) {
        return assist::solveRangeCommand(static_cast<int32_t>(line.rangeFirst), static_cast<int32_t>(line.rangeLast),
                                         static_cast<int32_t>(line.jobs));
    }
    return line.headless ? runHeadless(line) : runDesktop(line);
}
