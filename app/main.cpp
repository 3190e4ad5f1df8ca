// The freecell program: reads the command line, picks the desktop or the scripted backend, opens the
// device folder and starts the phone shell.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/MainLoop.h"
#include "app/SolverPanelHost.h"
#include "app/StateReport.h"
#include "assist/GameVerdict.h"
#include "assist/SolveCommands.h"
#include "game/DealListing.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/os/device.h"
#include "platform/os/messages.h"
#include "platform/window/SkinArt.h"
#include "platform/window/WindowLayout.h"
#ifdef FREECELL_HAVE_SDL
#include "platform/sdl/SdlBackend.h"
#endif

namespace {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string script;
    std::string root;
    long long clockStart = 100000;
    int scale = 0;
    bool skinGiven = false;
    window::Skin skin = window::Skin::Phone;
    bool printLayout = false;
    std::optional<bool> panel;  // none given: on where the desktop has room for it, off headless
    long long printDeal = -1;
    long long solve = -1;
    std::string solveBoard;
    long long rangeFirst = -1;
    long long rangeLast = -1;
    long long jobs = 0;
    bool jobsGiven = false;
};

constexpr const char* kUsage =
    "Usage: freecell [options]\n"
    "FreeCell solitaire for a 176 x 220 keypad phone, on the desktop or scripted.\n"
    "\n"
    "  --root DIR         the device folder (default: $XDG_DATA_HOME/tolvane-freecell/device)\n"
    "  --scale N          window scale 1 to 8 (default: the largest that fits, at most 4;\n"
    "                     headless: 1)\n"
    "  --skin phone|none  the drawn phone around the display, or the bare display (default:\n"
    "                     the phone when the screen has room for it at scale 2 or more;\n"
    "                     headless: phone)\n"
    "  --panel on|off     the solver's side panel beside the display (default: on where the\n"
    "                     screen has room for it; headless: off)\n"
    "  --print-layout     print the window picture's layout at --scale, --skin and --panel as\n"
    "                     JSON and exit\n"
    "  --headless         run without a window, on a virtual clock, driven by a script\n"
    "  --script FILE      the script of a headless run (- reads standard input)\n"
    "  --clock-start MS   the virtual clock's first tick count (default 100000)\n"
    "  --print-deal N     print the deal of game number N (0 to 999999) and exit\n"
    "  --solve N          print a winning line of deal N, one move a line (3a, a5, 4h, 18);\n"
    "                     exit 0 winnable, 1 not winnable, 3 unknown\n"
    "  --solve-board FILE the same for a board file (Foundations: / Freecells: / : cards)\n"
    "  --solve-range A-B  solve deals A to B: one line a deal, N verdict moves milliseconds\n"
    "  --jobs J           threads for --solve-range (default: all cores)\n"
    "  --version          print the version and exit\n"
    "  --help, -h         print this help and exit\n";

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "freecell: %s\n", message.c_str());
    std::exit(2);
}

// long long: a tick count up to 0xFFFFFFFF does not fit the 32-bit long of WebAssembly.
long long number(const std::string& option, const std::string& text, long long low, long long high)
{
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < low || value > high) {
        fail("bad value '" + text + "' for " + option + " (expected " + std::to_string(low) + " to " +
             std::to_string(high) + ")");
    }
    return value;
}

// A-B, two deal numbers with A no greater than B.
void parseRange(const std::string& option, const std::string& text, CommandLine* line)
{
    size_t dash = text.find('-');
    if (dash == std::string::npos) fail("bad value '" + text + "' for " + option + " (expected A-B, as 1-1000)");
    line->rangeFirst = number(option, text.substr(0, dash), 0, 999999);
    line->rangeLast = number(option, text.substr(dash + 1), 0, 999999);
    if (line->rangeFirst > line->rangeLast) {
        fail("bad value '" + text + "' for " + option + " (the first deal comes after the last)");
    }
}

CommandLine parse(int argc, char** argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail(option + " needs a value");
            std::string text = argv[++i];
            if (text.empty()) fail("bad value '' for " + option);
            return text;
        };
        if (option == "--help" || option == "-h") line.help = true;
        else if (option == "--version") line.version = true;
        else if (option == "--headless") line.headless = true;
        else if (option == "--script") line.script = value();
        else if (option == "--root") line.root = value();
        else if (option == "--clock-start") line.clockStart = number(option, value(), 0, 0xFFFFFFFFLL);
        else if (option == "--scale") line.scale = static_cast<int>(number(option, value(), 1, 8));
        else if (option == "--print-deal") line.printDeal = number(option, value(), 0, 999999);
        else if (option == "--solve") line.solve = number(option, value(), 0, 999999);
        else if (option == "--solve-board") line.solveBoard = value();
        else if (option == "--solve-range") parseRange(option, value(), &line);
        else if (option == "--jobs") {
            line.jobs = number(option, value(), 1, 1024);
            line.jobsGiven = true;
        }
        else if (option == "--print-layout") line.printLayout = true;
        else if (option == "--panel") {
            std::string word = value();
            if (word != "on" && word != "off") fail("bad value '" + word + "' for --panel (expected on or off)");
            line.panel = word == "on";
        }
        else if (option == "--skin") {
            std::string word = value();
            if (!window::parseSkin(word, &line.skin)) fail("bad value '" + word + "' for --skin (expected phone or none)");
            line.skinGiven = true;
        }
        else fail("unknown option '" + option + "' (see --help)");
    }
    if (line.jobsGiven && line.rangeFirst < 0) fail("--jobs needs --solve-range");
    if (!line.script.empty() && !line.headless) fail("--script needs --headless");
    if (line.headless && line.script.empty()) fail("--headless needs --script FILE");
    if (line.root.empty() && !line.headless) line.root = os::defaultDeviceRoot();
    return line;
}

std::string readScript(const std::string& path)
{
    std::ostringstream text;
    if (path == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path, ec)) {
        std::fprintf(stderr, "freecell: cannot read the script %s\n", path.c_str());
        std::exit(2);
    }
    text << in.rdbuf();
    return text.str();
}

std::string makeTemporaryDevice()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/freecell-device-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "freecell: cannot make a temporary device folder\n");
        std::exit(1);
    }
    return pattern;
}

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

// The phone's art from the program's data folder; without it the window shows the bare display.
std::shared_ptr<const window::SkinArt> skinArt(window::Skin skin)
{
    if (skin != window::Skin::Phone) return nullptr;
    auto art = std::make_shared<window::SkinArt>();
    std::string error;
    if (!window::loadSkinArt(os::findDataFolder(), art.get(), &error)) {
        std::fprintf(stderr, "freecell: %s; the window shows the bare display\n", error.c_str());
        return nullptr;
    }
    return art;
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
    backend->setStateWriter(gameStateJson);
    backend->setAssistWriter([] {
        // Computed at once, on the game's thread: the limits are counted, so the answer is the same each run.
        assist::PositionSolver solver;
        return assist::gameVerdictJson(assist::judgeGame(rules::playedGameNow(), solver));
    });
    const bool panel = line.panel.value_or(false);
    backend->setWindow(line.scale > 0 ? line.scale : 1, line.skin, skinArt(line.skin), panel);
    if (panel) {
        // Headless, the panel's verdict is judged when its picture or one of its buttons is asked for,
        // and the run keeps nothing outside its device folder.
        installSolverPanel(std::make_unique<SolverPanelHost>(false, std::string()));
        backend->setPanelPainter([] { solverPanel()->paint(); });
    }
    os::installBackend(backend);
    openDeviceOrExit(root);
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
    // The live verdict's worker waits unused when the window has no room for the panel.
    if (line.panel.value_or(true)) installSolverPanel(std::make_unique<SolverPanelHost>(true, desktopSettingsPath()));
    std::string error;
    std::unique_ptr<os::Backend> backend = makeDesktopBackend(options, &error);
    if (!backend) {
        std::fprintf(stderr, "freecell: %s\n", error.c_str());
        return 1;
    }
    os::installBackend(backend.release());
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
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (line.version) {
        std::printf("freecell %s\n", FREECELL_VERSION);
        return 0;
    }
    if (line.printLayout) {
        std::printf("%s\n", window::layoutJson(window::windowLayout(line.scale > 0 ? line.scale : 1, line.skin,
                                                                   line.panel.value_or(false)))
                                .c_str());
        return 0;
    }
    if (line.printDeal >= 0) {
        // Dealing needs the device services only for error reports.
        os::installBackend(new headless::HeadlessBackend({}, 100000));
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
