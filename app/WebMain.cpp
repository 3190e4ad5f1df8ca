// SPDX-License-Identifier: GPL-3.0-or-later
// The game's entry in the browser: the page's backend on the device folder that the page keeps in the
// browser's storage, and what the page's tests and benchmark ask of the running game.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopSettings.h"
#include "app/GameJournal.h"
#include "app/MainLoop.h"
#include "app/ProgressKeeper.h"
#include "app/Repair.h"
#include "app/Shell.h"
#include "app/SolverPanelHost.h"
#include "app/StateReport.h"
#include "app/WebVerdicts.h"
#include "assist/Notation.h"
#include "game/BoardDrawing.h"
#include "gfx/Surface.h"
#include "platform/os/device.h"
#include "platform/os/install.h"
#include "platform/os/messages.h"
#include "platform/os/msgbox.h"
#include "platform/os/wide.h"
#include "platform/web/PageKeeping.h"
#include "platform/web/PagePicture.h"
#include "platform/web/PageRepair.h"
#include "platform/web/WebBackend.h"
#include "platform/window/SkinArt.h"
#include "screens/Application.h"

namespace {

// The drawn phone's art, loaded with the page; without it the canvas shows the bare display.
std::shared_ptr<const window::SkinArt> skinArt()
{
    auto art = std::make_shared<window::SkinArt>();
    std::string error;
    if (window::loadSkinArt(web::kDataFolder, art.get(), &error)) return art;
    std::fprintf(stderr, "freecell: %s; the page shows the bare display\n", error.c_str());
    return nullptr;
}

// The game in progress in the page's local storage, beside the device folder.
class PageGameStore final : public GameStore {
public:
    std::optional<std::string> read() override { return web::keptText(kName); }
    void write(const std::string& text) override { web::keepText(kName, text); }
    void erase() override { web::forgetText(kName); }
    std::string name() const override { return "the page's storage"; }

private:
    static constexpr const char* kName = "game-in-progress";
};

// The desktop's settings (the side panel's Winnable deals only) in the page's local storage, in the
// desktop file's own words.
class PageSettingsStore final : public DesktopSettingsStore {
public:
    DesktopSettings load() override { return desktopSettingsFromText(web::keptText(kName).value_or("")); }
    bool change(const std::function<void(DesktopSettings&)>& change, std::string* error) override
    {
        DesktopSettings settings = load();
        change(settings);
        if (web::keepText(kName, desktopSettingsText(settings))) return true;
        *error = "the page's storage cannot keep the desktop settings";
        return false;
    }

private:
    static constexpr const char* kName = "desktop.conf";
};

// The game in progress resumed at the start; the address asks for a deal and follows the deal in play.
void keepTheGameInProgress()
{
    auto journal = std::make_unique<GameJournal>(std::make_unique<PageGameStore>());
    if (std::optional<int32_t> asked = web::askedDeal()) journal->askForDeal(*asked);
    journal->onDealInPlay(web::showDealInPlay);
    installGameJournal(std::move(journal));
}

}  // namespace

// Plain exports: the page calls them while the program is suspended in a wait, between two messages.
extern "C" {

// The game's state as the headless state's JSON; valid until the next call.
const char* freecell_state()
{
    static std::string text;
    text = gameStateJson(runningGame());
    return text.c_str();
}

// What the solver's panel shows: {"shown": false} without one, else {"shown": true, "verdict": TEXT,
// "hint": {"from": "3", "to": "a"} or null, "winnableOnly": BOOLEAN}, the hint in the notation of the
// headless assist command.
const char* freecell_panel()
{
    static std::string text;
    SolverPanelHost* host = solverPanel();
    if (host == nullptr || !host->shown()) {
        text = "{\"shown\": false}";
        return text.c_str();
    }
    const assist::PanelView& view = *host->shown();
    text = "{\"shown\": true, \"verdict\": \"" + view.verdict + "\", \"hint\": ";
    text += view.hint ? "{\"from\": \"" + assist::fromNotation(*view.hint) + "\", \"to\": \"" +
                            assist::toNotation(*view.hint) + "\"}"
                      : std::string("null");
    text += std::string(", \"winnableOnly\": ") + (view.winnableOnly ? "true" : "false") + "}";
    return text.c_str();
}

// Draws the board count times into the back buffer, as the native frame benchmark does; the next
// frame draws the screen again.
void freecell_draw_board(int count)
{
    Application* app = runningGame();
    if (app == nullptr) return;
    Surface surface = screenSurface();
    for (int i = 0; i < count; ++i) drawBoard(app->game, surface);
}

// Paints count frames whose whole display changed into the page's picture with the drawn phone, as
// bench/bench_page.cpp does natively (the same pattern as its bench/DisplayPattern.h).
void freecell_page_picture_frames(int count)
{
    static web::PagePicture* picture = new web::PagePicture(skinArt());
    static std::vector<uint16_t> frames[2];
    for (int k = 0; k < 2 && frames[k].empty(); ++k) {
        frames[k].resize(176 * 220);
        for (size_t i = 0; i < frames[k].size(); ++i) frames[k][i] = static_cast<uint16_t>(i * 40503u + k + 1);
    }
    for (int i = 0; i < count; ++i) picture->update(frames[i & 1].data());
}

}  // extern "C"

// The repair asked for on the page's last visit (its Repair button reloads the page), before the game
// opens the device; what it did is shown on the page.
static void repairIfAsked()
{
    if (!web::repairAsked()) return;
    os::RepairReport report;
    std::string error;
    if (repairDevice(web::kDeviceFolder, web::kDataFolder, &report, &error)) {
        web::showRepairReport(os::repairSummary("kept by this browser", report));
    } else {
        web::showRepairReport("The repair could not be done: " + error);
    }
}

int main()
{
    os::installBackend(web::makeBrowserBackend(skinArt()).release());
    keepProgressAsItChanges();
    os::setReinstallAdvice(web::kRepairAdvice, web::offerRepair);
    repairIfAsked();
    keepTheGameInProgress();
    // The solver's panel, where the page shows it, judging in the page's Web Worker.
    installSolverPanel(std::make_unique<SolverPanelHost>(makePageVerdicts(), std::make_unique<PageSettingsStore>()));
    std::string error;
    if (!os::openDevice(web::kDeviceFolder, web::kDataFolder, &error)) {
        std::fprintf(stderr, "freecell: %s\n", error.c_str());
        os::MessageBoxW(nullptr, os::fromUtf8(error).c_str(), L"Freecell", os::MB_OK | os::MB_ICONEXCLAMATION);
        os::ExitProcess(1);
    }
    WinMain();
    os::ExitProcess(0);
}
